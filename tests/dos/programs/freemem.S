# FREEMEM file: test-only program. Writes to the named file, as decimal
# text and a line end, the bytes of the largest memory block that DOS
# can still allocate once this program has given back all but its first
# 4 KiB: the conventional memory a program started here would get.

        .code16
        .section .text.start, "ax"
        .globl  _start
_start:
        call    keep_4k
        movb    $0x48, %ah              # ask for everything: BX = largest
        movw    $0xFFFF, %bx
        int     $0x21

        # Paragraphs to bytes (DX:AX), then decimal digits backwards.
        movw    %bx, %ax
        movw    $16, %cx
        mulw    %cx
        movw    $text_end, %di
        movb    $0x0A, (%di)
        decw    %di
        movb    $0x0D, (%di)
        movw    $10, %cx
digit:
        # DX:AX / 10, remainder into BX.
        movw    %ax, %bx
        movw    %dx, %ax
        xorw    %dx, %dx
        divw    %cx
        pushw   %ax
        movw    %bx, %ax
        divw    %cx
        popw    %bx
        decw    %di
        addb    $'0', %dl
        movb    %dl, (%di)
        movw    %bx, %dx
        movw    %ax, %bx
        orw     %dx, %bx
        jnz     digit

        movw    $text_end+1, %cx
        subw    %di, %cx
        movw    %di, %dx
        jmp     write_result

#include "tests/dos/programs/result_file.inc"

text:   .space  12
text_end:
        .byte   0
