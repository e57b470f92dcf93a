/work/main/build/dos_objects/zolv_com/frame_start.S.o: \
 /work/main/frame/start.S
