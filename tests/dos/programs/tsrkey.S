# TSRKEY: test-only program that hooks INT 16h with a handler that passes
# every call on to the handler before it, and stays resident: a program
# that chains through whatever keyboard handler it found.

        .code16
        .section .text.start, "ax"
        .globl  _start
_start:
        movw    $0x3516, %ax
        int     $0x21
        movw    %bx, old16
        movw    %es, old16+2
        movw    $0x2516, %ax
        movw    $hook, %dx
        jmp     stay_resident

hook:
        ljmp    *%cs:old16

#include "tests/dos/programs/stay_resident.inc"

old16:  .word   0, 0
end:
