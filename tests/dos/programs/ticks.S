# TICKS file: test-only program. Writes the BIOS tick count (the double
# word at 0040:006C, 18.2 ticks a second) to the file named by its first
# argument, as four bytes, low byte first.

        .code16
        .section .text.start, "ax"
        .globl  _start
_start:
        movw    $0x82, %si
name_end:
        movb    (%si), %al
        cmpb    $0x20, %al
        jbe     name_done
        incw    %si
        jmp     name_end
name_done:
        movb    $0, (%si)

        pushw   %ds
        movw    $0x40, %ax
        movw    %ax, %ds
        cli
        movw    0x6C, %ax
        movw    0x6E, %dx
        sti
        popw    %ds
        movw    %ax, count
        movw    %dx, count+2

        movw    $0x3C00, %ax            # create file
        xorw    %cx, %cx
        movw    $0x82, %dx
        int     $0x21
        jc      done
        movw    %ax, %bx
        movw    $0x4000, %ax            # write
        movw    $4, %cx
        movw    $count, %dx
        int     $0x21
        movb    $0x3E, %ah              # close
        int     $0x21
done:
        movw    $0x4C00, %ax
        int     $0x21

        .bss
count:
        .space  4
