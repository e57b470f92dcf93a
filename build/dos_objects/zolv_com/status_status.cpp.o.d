/work/main/build/dos_objects/zolv_com/status_status.cpp.o: \
 /work/main/status/status.cpp /work/main/frame/actions.h
