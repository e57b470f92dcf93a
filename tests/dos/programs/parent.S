# PARENT file: test-only program that writes the first 1,024 bytes of
# its parent's block (from the parent's prefix, the word at 16h of its
# own) to the file named by its first argument.

        .code16
        .section .text.start, "ax"
        .globl  _start
_start:
        call    take_result_name
        movw    0x16, %ds
        movw    $1024, %cx
        xorw    %dx, %dx
        jmp     write_result

#include "tests/dos/programs/result_file.inc"
