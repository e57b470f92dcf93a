/work/main/build/dos_objects/zolv_com/text_status_word.cpp.o: \
 /work/main/text/status_word.cpp /work/main/text/status_word.h \
 /work/main/frame/types.h /work/main/text/decimal.h
