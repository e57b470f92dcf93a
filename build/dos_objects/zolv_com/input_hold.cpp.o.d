/work/main/build/dos_objects/zolv_com/input_hold.cpp.o: \
 /work/main/input/hold.cpp /work/main/frame/actions.h
