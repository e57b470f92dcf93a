# SCRDUMP file: test-only program. Writes the 80 x 25 text screen of page
# 0 (4,000 bytes of character and attribute pairs from B800:0000), then
# the cursor's column and row (two bytes, counted from 0) to the file
# named by its first argument.

        .code16
        .section .text.start, "ax"
        .globl  _start
_start:
        call    take_result_name

        # Copy the screen into this segment, then write it.
        pushw   %ds
        movw    $0xB800, %ax
        movw    %ax, %ds
        xorw    %si, %si
        movw    $buffer, %di
        movw    $2000, %cx
        rep movsw
        popw    %ds

        pushw   %ds
        xorw    %ax, %ax
        movw    %ax, %ds
        movw    0x450, %ax              # BIOS: cursor of page 0, column low
        popw    %ds
        movw    %ax, buffer+4000

        movw    $4002, %cx
        movw    $buffer, %dx
        jmp     write_result

#include "tests/dos/programs/result_file.inc"

        .bss
buffer:
        .space  4002
