
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/main/environment/dos_memory.cpp" "tests/CMakeFiles/zolv_host.dir/__/environment/dos_memory.cpp.o" "gcc" "tests/CMakeFiles/zolv_host.dir/__/environment/dos_memory.cpp.o.d"
  "/work/main/environment/env_store.cpp" "tests/CMakeFiles/zolv_host.dir/__/environment/env_store.cpp.o" "gcc" "tests/CMakeFiles/zolv_host.dir/__/environment/env_store.cpp.o.d"
  "/work/main/frame/arguments.cpp" "tests/CMakeFiles/zolv_host.dir/__/frame/arguments.cpp.o" "gcc" "tests/CMakeFiles/zolv_host.dir/__/frame/arguments.cpp.o.d"
  "/work/main/frame/dispatch.cpp" "tests/CMakeFiles/zolv_host.dir/__/frame/dispatch.cpp.o" "gcc" "tests/CMakeFiles/zolv_host.dir/__/frame/dispatch.cpp.o.d"
  "/work/main/frame/program_exit.cpp" "tests/CMakeFiles/zolv_host.dir/__/frame/program_exit.cpp.o" "gcc" "tests/CMakeFiles/zolv_host.dir/__/frame/program_exit.cpp.o.d"
  "/work/main/frame/startup.cpp" "tests/CMakeFiles/zolv_host.dir/__/frame/startup.cpp.o" "gcc" "tests/CMakeFiles/zolv_host.dir/__/frame/startup.cpp.o.d"
  "/work/main/frame/usage.cpp" "tests/CMakeFiles/zolv_host.dir/__/frame/usage.cpp.o" "gcc" "tests/CMakeFiles/zolv_host.dir/__/frame/usage.cpp.o.d"
  "/work/main/input/getkey.cpp" "tests/CMakeFiles/zolv_host.dir/__/input/getkey.cpp.o" "gcc" "tests/CMakeFiles/zolv_host.dir/__/input/getkey.cpp.o.d"
  "/work/main/input/getstring.cpp" "tests/CMakeFiles/zolv_host.dir/__/input/getstring.cpp.o" "gcc" "tests/CMakeFiles/zolv_host.dir/__/input/getstring.cpp.o.d"
  "/work/main/input/hold.cpp" "tests/CMakeFiles/zolv_host.dir/__/input/hold.cpp.o" "gcc" "tests/CMakeFiles/zolv_host.dir/__/input/hold.cpp.o.d"
  "/work/main/launch/key_feeder.cpp" "tests/CMakeFiles/zolv_host.dir/__/launch/key_feeder.cpp.o" "gcc" "tests/CMakeFiles/zolv_host.dir/__/launch/key_feeder.cpp.o.d"
  "/work/main/launch/sendkey.cpp" "tests/CMakeFiles/zolv_host.dir/__/launch/sendkey.cpp.o" "gcc" "tests/CMakeFiles/zolv_host.dir/__/launch/sendkey.cpp.o.d"
  "/work/main/screen/box.cpp" "tests/CMakeFiles/zolv_host.dir/__/screen/box.cpp.o" "gcc" "tests/CMakeFiles/zolv_host.dir/__/screen/box.cpp.o.d"
  "/work/main/screen/color.cpp" "tests/CMakeFiles/zolv_host.dir/__/screen/color.cpp.o" "gcc" "tests/CMakeFiles/zolv_host.dir/__/screen/color.cpp.o.d"
  "/work/main/screen/locate.cpp" "tests/CMakeFiles/zolv_host.dir/__/screen/locate.cpp.o" "gcc" "tests/CMakeFiles/zolv_host.dir/__/screen/locate.cpp.o.d"
  "/work/main/screen/say.cpp" "tests/CMakeFiles/zolv_host.dir/__/screen/say.cpp.o" "gcc" "tests/CMakeFiles/zolv_host.dir/__/screen/say.cpp.o.d"
  "/work/main/screen/writer.cpp" "tests/CMakeFiles/zolv_host.dir/__/screen/writer.cpp.o" "gcc" "tests/CMakeFiles/zolv_host.dir/__/screen/writer.cpp.o.d"
  "/work/main/status/status.cpp" "tests/CMakeFiles/zolv_host.dir/__/status/status.cpp.o" "gcc" "tests/CMakeFiles/zolv_host.dir/__/status/status.cpp.o.d"
  "/work/main/text/calc.cpp" "tests/CMakeFiles/zolv_host.dir/__/text/calc.cpp.o" "gcc" "tests/CMakeFiles/zolv_host.dir/__/text/calc.cpp.o.d"
  "/work/main/text/decimal.cpp" "tests/CMakeFiles/zolv_host.dir/__/text/decimal.cpp.o" "gcc" "tests/CMakeFiles/zolv_host.dir/__/text/decimal.cpp.o.d"
  "/work/main/text/status_word.cpp" "tests/CMakeFiles/zolv_host.dir/__/text/status_word.cpp.o" "gcc" "tests/CMakeFiles/zolv_host.dir/__/text/status_word.cpp.o.d"
  "/work/main/text/text_ops.cpp" "tests/CMakeFiles/zolv_host.dir/__/text/text_ops.cpp.o" "gcc" "tests/CMakeFiles/zolv_host.dir/__/text/text_ops.cpp.o.d"
  "/work/main/tests/fake/fake_files.cpp" "tests/CMakeFiles/zolv_host.dir/fake/fake_files.cpp.o" "gcc" "tests/CMakeFiles/zolv_host.dir/fake/fake_files.cpp.o.d"
  "/work/main/tests/fake/fake_machine.cpp" "tests/CMakeFiles/zolv_host.dir/fake/fake_machine.cpp.o" "gcc" "tests/CMakeFiles/zolv_host.dir/fake/fake_machine.cpp.o.d"
  "/work/main/tests/fake/fake_programs.cpp" "tests/CMakeFiles/zolv_host.dir/fake/fake_programs.cpp.o" "gcc" "tests/CMakeFiles/zolv_host.dir/fake/fake_programs.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
