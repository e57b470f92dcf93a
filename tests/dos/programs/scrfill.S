# SCRFILL: test-only program. Fills the 80 x 25 text screen of page 0
# with a pattern that holds no line-drawing character: cell n (counted
# from 0, row by row) gets the character 21h + n mod 94 in attribute 07h.
# The cursor is left where it was.

        .code16
        .section .text.start, "ax"
        .globl  _start
_start:
        pushw   %es
        movw    $0xB800, %ax
        movw    %ax, %es
        xorw    %di, %di
        movb    $0x21, %al
        movb    $0x07, %ah
        movw    $2000, %cx
fill:
        stosw
        incb    %al
        cmpb    $0x7F, %al
        jne     next
        movb    $0x21, %al
next:
        loop    fill
        popw    %es
        movw    $0x4C00, %ax
        int     $0x21
