/work/main/build/dos_objects/zolv_com/launch_key_feeder.cpp.o: \
 /work/main/launch/key_feeder.cpp /work/main/launch/key_feeder.h
