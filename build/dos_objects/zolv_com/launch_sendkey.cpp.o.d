/work/main/build/dos_objects/zolv_com/launch_sendkey.cpp.o: \
 /work/main/launch/sendkey.cpp /work/main/frame/actions.h
