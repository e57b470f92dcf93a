# SDAPSP file: test-only program. Writes to the named file the current
# program's prefix as two DOS calls give it: the word at offset 10h of
# the swappable data area (5D06h), then 62h's answer, 2 bytes each.

        .code16
        .section .text.start, "ax"
        .globl  _start
_start:
        call    take_result_name
        pushw   %ds
        movw    $0x5D06, %ax
        clc
        int     $0x21
        movw    0x10(%si), %ax
        popw    %ds
        movw    %ax, words
        movb    $0x62, %ah
        int     $0x21
        movw    %bx, words+2
        movw    $4, %cx
        movw    $words, %dx
        jmp     write_result

#include "tests/dos/programs/result_file.inc"

words:  .word   0, 0
