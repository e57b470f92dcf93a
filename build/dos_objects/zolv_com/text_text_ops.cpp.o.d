/work/main/build/dos_objects/zolv_com/text_text_ops.cpp.o: \
 /work/main/text/text_ops.cpp /work/main/text/text_ops.h \
 /work/main/frame/types.h
