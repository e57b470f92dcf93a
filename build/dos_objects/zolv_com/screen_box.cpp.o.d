/work/main/build/dos_objects/zolv_com/screen_box.cpp.o: \
 /work/main/screen/box.cpp /work/main/frame/actions.h
