/work/main/build/dos_objects/zolv_com/frame_dispatch.cpp.o: \
 /work/main/frame/dispatch.cpp /work/main/frame/actions.h \
 /work/main/frame/arguments.h /work/main/frame/types.h \
 /work/main/frame/startup.h /work/main/text/text_ops.h
