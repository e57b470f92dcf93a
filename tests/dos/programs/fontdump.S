# FONTDUMP file: test-only program. Writes the VGA 8 x 16 character
# font (256 characters of 16 rows, one byte per row, 4,096 bytes), as
# INT 10h AX=1130h BH=06h hands it out in ES:BP, to the file named by
# its first argument.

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

        movw    $0x3C00, %ax            # create file
        xorw    %cx, %cx
        movw    $0x82, %dx
        int     $0x21
        jc      done
        movw    %ax, %bx
        movw    $0x4000, %ax            # write
        movw    $4096, %cx
        movw    $buffer, %dx
        int     $0x21
        movb    $0x3E, %ah              # close
        int     $0x21
done:
        movw    $0x4C00, %ax
        int     $0x21

        .bss
buffer:
        .space  4096
