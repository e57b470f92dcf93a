# NOP: test-only program that ends at once. Loading and ending it is the
# floor that every program call in a batch file costs.

        .code16
        .section .text.start, "ax"
        .globl  _start
_start:
        movw    $0x4C00, %ax
        int     $0x21
