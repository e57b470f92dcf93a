/work/main/build/dos_objects/zolv_com/environment_env_store.cpp.o: \
 /work/main/environment/env_store.cpp /work/main/environment/env_store.h \
 /work/main/frame/types.h /work/main/environment/dos_memory.h \
 /work/main/frame/dos_services.h /work/main/text/text_ops.h
