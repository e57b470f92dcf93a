/work/main/build/dos_objects/zolv_com/frame_usage.cpp.o: \
 /work/main/frame/usage.cpp /work/main/frame/startup.h \
 /work/main/frame/types.h /work/main/screen/writer.h
