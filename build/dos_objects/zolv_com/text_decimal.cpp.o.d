/work/main/build/dos_objects/zolv_com/text_decimal.cpp.o: \
 /work/main/text/decimal.cpp /work/main/text/decimal.h \
 /work/main/frame/types.h /work/main/text/status_word.h
