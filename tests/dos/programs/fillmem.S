# FILLMEM file: test-only program. Takes every free memory block, largest
# first, and fills them with the two-byte jump to itself (EB FE), so that
# code still reached there hangs; then pushes the key word 1579h (y) through INT 16h
# function 05h, reads a key with function 00h and writes the key word
# read (2 bytes) to the file named by its first argument.

        .code16
        .section .text.start, "ax"
        .globl  _start
_start:
        call    take_result_name
        movw    $0x1000, %sp
        movb    $0x4A, %ah              # keep 4 KiB: prefix, code, stack
        movw    $0x100, %bx
        int     $0x21
        cld
take:
        movb    $0x48, %ah              # the largest block left
        movw    $0xFFFF, %bx
        int     $0x21
        testw   %bx, %bx
        jz      read
        movb    $0x48, %ah
        int     $0x21
        jc      read
fill:
        movw    %ax, %es
        xorw    %di, %di
        movw    $8, %cx
        pushw   %ax
        movw    $0xFEEB, %ax
        rep stosw
        popw    %ax
        incw    %ax
        decw    %bx
        jnz     fill
        pushw   %cs
        popw    %es
        jmp     take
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

key:    .word   0
