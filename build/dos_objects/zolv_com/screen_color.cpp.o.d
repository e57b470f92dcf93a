/work/main/build/dos_objects/zolv_com/screen_color.cpp.o: \
 /work/main/screen/color.cpp /work/main/frame/actions.h
