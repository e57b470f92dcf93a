/work/main/build/dos_objects/zolv_com/text_calc.cpp.o: \
 /work/main/text/calc.cpp /work/main/environment/env_store.h \
 /work/main/frame/types.h /work/main/frame/actions.h \
 /work/main/frame/arguments.h /work/main/screen/writer.h \
 /work/main/text/decimal.h /work/main/text/status_word.h \
 /work/main/text/text_ops.h
