/work/main/build/dos_objects/zolv_com/screen_locate.cpp.o: \
 /work/main/screen/locate.cpp /work/main/frame/actions.h \
 /work/main/frame/arguments.h /work/main/frame/types.h \
 /work/main/screen/writer.h
