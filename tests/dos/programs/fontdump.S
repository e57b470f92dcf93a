# FONTDUMP file: test-only program. Writes the VGA 8 x 16 character
# font (256 characters of 16 rows, one byte per row, 4,096 bytes), as
# INT 10h AX=1130h BH=06h hands it out in ES:BP, to the file named by
# its first argument.

        .code16
        .section .text.start, "ax"
        .globl  _start
_start:
        call    take_result_name

        # Copy the font into this segment.
        pushw   %es
        movw    $0x1130, %ax
        movb    $0x06, %bh
        int     $0x10
        pushw   %ds
        pushw   %es
        popw    %ds
        pushw   %cs
        popw    %es
        movw    %bp, %si
        movw    $buffer, %di
        movw    $2048, %cx
        cld
        rep movsw
        popw    %ds
        popw    %es

        movw    $4096, %cx
        movw    $buffer, %dx
        jmp     write_result

#include "tests/dos/programs/result_file.inc"

        .bss
buffer:
        .space  4096
