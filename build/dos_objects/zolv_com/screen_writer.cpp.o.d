/work/main/build/dos_objects/zolv_com/screen_writer.cpp.o: \
 /work/main/screen/writer.cpp /work/main/screen/writer.h \
 /work/main/frame/types.h /work/main/frame/dos_services.h \
 /work/main/text/decimal.h
