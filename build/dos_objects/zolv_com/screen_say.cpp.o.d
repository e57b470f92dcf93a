/work/main/build/dos_objects/zolv_com/screen_say.cpp.o: \
 /work/main/screen/say.cpp /work/main/frame/actions.h \
 /work/main/frame/arguments.h /work/main/frame/types.h \
 /work/main/screen/writer.h /work/main/text/text_ops.h
