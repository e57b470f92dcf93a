# EXIT3: test-only program that ends at once with return code 3.

        .code16
        .section .text.start, "ax"
        .globl  _start
_start:
        movw    $0x4C03, %ax
        int     $0x21
