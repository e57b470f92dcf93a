/work/main/build/dos_objects/zolv_com/frame_exec_call.S.o: \
 /work/main/frame/exec_call.S
