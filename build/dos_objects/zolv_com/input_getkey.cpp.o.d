/work/main/build/dos_objects/zolv_com/input_getkey.cpp.o: \
 /work/main/input/getkey.cpp /work/main/frame/actions.h
