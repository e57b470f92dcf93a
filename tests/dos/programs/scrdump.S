# SCRDUMP file: test-only program. Writes the 80 x 25 text screen of page
# 0 (4,000 bytes of character and attribute pairs from B800:0000), then
# the cursor's column and row (two bytes, counted from 0) to the file
# named by its first argument.

        .code16
        .section .text.start, "ax"
        .globl  _start
_start:
        # The file name: the command tail from 82h up to a blank or CR.
        movw    $0x82, %si
name_end:
        movb    (%si), %al
        cmpb    $0x20, %al
        jbe     name_done
        incw    %si
        jmp     name_end
name_done:
        movb    $0, (%si)

        movw    $0x3C00, %ax            # create file
        xorw    %cx, %cx
        movw    $0x82, %dx
        int     $0x21
        jc      done
        movw    %ax, %bx

        # Copy the screen into this segment, then write it.
        pushw   %ds
        movw    $0xB800, %ax
        movw    %ax, %ds
        xorw    %si, %si
        movw    $buffer, %di
        movw    $2000, %cx
        rep movsw
        popw    %ds

        pushw   %ds
        xorw    %ax, %ax
        movw    %ax, %ds
        movw    0x450, %ax              # BIOS: cursor of page 0, column low
        popw    %ds
        movw    %ax, buffer+4000

        movw    $0x4000, %ax            # write
        movw    $4002, %cx
        movw    $buffer, %dx
        int     $0x21
        movb    $0x3E, %ah              # close
        int     $0x21
done:
        movw    $0x4C00, %ax
        int     $0x21

        .bss
buffer:
        .space  4002
