# MENUKEY file: test-only program that reads keys as EDIT does: it asks
# INT 16h 12h for the shift state, then reads a key with 10h, twice.
# Writes the four words (state, key, state, key) to the file named by
# its first argument.

        .code16
        .section .text.start, "ax"
        .globl  _start
_start:
        call    take_result_name
        movw    $answers, %di
        movw    $2, %cx
1:      movb    $0x12, %ah
        int     $0x16
        movw    %ax, (%di)
        movb    $0x10, %ah
        int     $0x16
        movw    %ax, 2(%di)
        addw    $4, %di
        loop    1b
        movw    $8, %cx
        movw    $answers, %dx
        jmp     write_result

#include "tests/dos/programs/result_file.inc"

        .bss
answers:
        .space  8
