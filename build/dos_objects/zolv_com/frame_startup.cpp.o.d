/work/main/build/dos_objects/zolv_com/frame_startup.cpp.o: \
 /work/main/frame/startup.cpp /work/main/frame/startup.h \
 /work/main/frame/types.h /work/main/environment/env_store.h \
 /work/main/frame/arguments.h /work/main/frame/dos_services.h
