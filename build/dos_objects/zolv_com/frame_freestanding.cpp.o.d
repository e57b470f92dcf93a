/work/main/build/dos_objects/zolv_com/frame_freestanding.cpp.o: \
 /work/main/frame/freestanding.cpp /work/main/frame/types.h
