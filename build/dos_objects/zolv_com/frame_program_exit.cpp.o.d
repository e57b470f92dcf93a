/work/main/build/dos_objects/zolv_com/frame_program_exit.cpp.o: \
 /work/main/frame/program_exit.cpp /work/main/frame/dos_services.h \
 /work/main/frame/types.h /work/main/frame/startup.h \
 /work/main/launch/key_feeder.h
