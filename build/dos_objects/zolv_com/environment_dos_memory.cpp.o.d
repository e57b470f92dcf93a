/work/main/build/dos_objects/zolv_com/environment_dos_memory.cpp.o: \
 /work/main/environment/dos_memory.cpp \
 /work/main/environment/dos_memory.h /work/main/frame/dos_services.h \
 /work/main/frame/types.h
