/work/main/build/dos_objects/zolv_com/input_getstring.cpp.o: \
 /work/main/input/getstring.cpp /work/main/frame/actions.h
