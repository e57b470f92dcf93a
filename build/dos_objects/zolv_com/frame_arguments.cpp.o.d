/work/main/build/dos_objects/zolv_com/frame_arguments.cpp.o: \
 /work/main/frame/arguments.cpp /work/main/frame/arguments.h \
 /work/main/frame/types.h /work/main/frame/dos_services.h \
 /work/main/text/text_ops.h
