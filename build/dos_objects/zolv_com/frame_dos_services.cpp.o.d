/work/main/build/dos_objects/zolv_com/frame_dos_services.cpp.o: \
 /work/main/frame/dos_services.cpp /work/main/frame/dos_services.h \
 /work/main/frame/types.h
