# ENVDUMP file: test-only program. Finds the primary command processor
# (the first prefix, following the parent field at 16h from its own,
# that is its own parent), and writes to the file named by its first
# argument: the memory block header before the processor's environment
# (16 bytes), the whole environment block (header size x 16 bytes), and
# the 16 bytes after the block (the next header).

        .code16
        .section .text.start, "ax"
        .globl  _start
_start:
        call    take_result_name

        # Walk the parent chain, at most 16 steps.
        movw    %cs, %ax
        movw    $16, %cx
walk:
        movw    %ax, %es
        movw    %es:0x16, %bx
        cmpw    %ax, %bx
        je      found
        movw    %bx, %ax
        loop    walk
        jmp     done
found:
        movw    %es:0x2C, %ax           # the processor's environment
        decw    %ax
        movw    %ax, header
        movw    %ax, %es
        movw    %es:3, %ax              # paragraphs
        addw    $2, %ax                 # + the header and the next one
        movb    $4, %cl
        shlw    %cl, %ax
        movw    %ax, length
        pushw   %cs
        popw    %es
        movw    length, %cx
        movw    header, %dx
        movw    %dx, %ds
        xorw    %dx, %dx
        jmp     write_result
done:
        movw    $0x4C00, %ax
        int     $0x21

#include "tests/dos/programs/result_file.inc"

header: .word   0
length: .word   0
