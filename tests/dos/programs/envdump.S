# ENVDUMP file: test-only program. Finds the command processor as ZOLV
# does (the first prefix, following the parent field at 16h from its own,
# that is its own parent), and writes to the file named by its first
# argument: the memory block header before the processor's environment
# (16 bytes), the whole environment block (header size x 16 bytes), and
# the 16 bytes after the block (the next header).

        .code16
        .section .text.start, "ax"
        .globl  _start
_start:
        movw    $0x82, %si
name_end:
        cmpb    $0x20, (%si)
        jbe     name_done
        incw    %si
        jmp     name_end
name_done:
        movb    $0, (%si)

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

        movw    $0x3C00, %ax            # create the file
        xorw    %cx, %cx
        movw    $0x82, %dx
        int     $0x21
        jc      done
        movw    %ax, %bx
        movw    $0x4000, %ax            # write from header:0
        movw    length, %cx
        pushw   %ds
        movw    header, %dx
        movw    %dx, %ds
        xorw    %dx, %dx
        int     $0x21
        popw    %ds
        movb    $0x3E, %ah
        int     $0x21
done:
        movw    $0x4C00, %ax
        int     $0x21

header: .word   0
length: .word   0
