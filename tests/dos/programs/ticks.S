# TICKS file: test-only program. Writes the BIOS tick count (the double
# word at 0040:006C, 18.2 ticks a second) to the file named by its first
# argument, as four bytes, low byte first.

        .code16
        .section .text.start, "ax"
        .globl  _start
_start:
        call    take_result_name

        pushw   %ds
        movw    $0x40, %ax
        movw    %ax, %ds
        cli
        movw    0x6C, %ax
        movw    0x6E, %dx
        sti
        popw    %ds
        movw    %ax, count
        movw    %dx, count+2

        movw    $4, %cx
        movw    $count, %dx
        jmp     write_result

#include "tests/dos/programs/result_file.inc"

        .bss
count:
        .space  4
