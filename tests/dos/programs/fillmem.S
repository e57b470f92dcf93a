# FILLMEM file: test-only program. Takes every free memory block, largest
# first, and fills them with the two-byte jump to itself (EB FE), so that
# code still reached there hangs; then pushes the key word 1579h (y) through INT 16h
# function 05h, reads a key with function 00h and writes the key word
# read (2 bytes) to the file named by its first argument.

        .code16
        .section .text.start, "ax"
        .globl  _start
_start:
        call    keep_4k
        call    fill_free
read:
        movb    $0x05, %ah
        movw    $0x1579, %cx
        int     $0x16
        movb    $0x00, %ah
        int     $0x16
        movw    %ax, key
        movw    $2, %cx
        movw    $key, %dx
        jmp     write_result

#include "tests/dos/programs/result_file.inc"
#include "tests/dos/programs/fill_free.inc"

key:    .word   0
