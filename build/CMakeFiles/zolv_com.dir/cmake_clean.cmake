file(REMOVE_RECURSE
  "CMakeFiles/zolv_com"
  "ZOLV.COM"
  "ZOLV.COM.elf"
  "dos_objects/zolv_com/environment_dos_memory.cpp.o"
  "dos_objects/zolv_com/environment_env_store.cpp.o"
  "dos_objects/zolv_com/frame_arguments.cpp.o"
  "dos_objects/zolv_com/frame_dispatch.cpp.o"
  "dos_objects/zolv_com/frame_dos_services.cpp.o"
  "dos_objects/zolv_com/frame_exec_call.S.o"
  "dos_objects/zolv_com/frame_freestanding.cpp.o"
  "dos_objects/zolv_com/frame_program_exit.cpp.o"
  "dos_objects/zolv_com/frame_start.S.o"
  "dos_objects/zolv_com/frame_startup.cpp.o"
  "dos_objects/zolv_com/frame_usage.cpp.o"
  "dos_objects/zolv_com/input_getkey.cpp.o"
  "dos_objects/zolv_com/input_getstring.cpp.o"
  "dos_objects/zolv_com/input_hold.cpp.o"
  "dos_objects/zolv_com/launch_key_feeder.cpp.o"
  "dos_objects/zolv_com/launch_sendkey.cpp.o"
  "dos_objects/zolv_com/screen_box.cpp.o"
  "dos_objects/zolv_com/screen_color.cpp.o"
  "dos_objects/zolv_com/screen_locate.cpp.o"
  "dos_objects/zolv_com/screen_say.cpp.o"
  "dos_objects/zolv_com/screen_writer.cpp.o"
  "dos_objects/zolv_com/status_status.cpp.o"
  "dos_objects/zolv_com/text_calc.cpp.o"
  "dos_objects/zolv_com/text_decimal.cpp.o"
  "dos_objects/zolv_com/text_status_word.cpp.o"
  "dos_objects/zolv_com/text_text_ops.cpp.o"
)

# Per-language clean rules from dependency scanning.
foreach(lang )
  include(CMakeFiles/zolv_com.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
