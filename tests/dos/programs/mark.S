# MARK: test-only program that appends its 8-byte name field and CR LF
# to C:\RAN.TXT, so a test sees which copy ran. Tests patch the field
# (the eight bytes from MARK) in each copy, and wrap a copy in an EXE header to
# make a .EXE of it.

        .code16
        .section .text.start, "ax"
        .globl  _start
_start:
        movw    $0x3D01, %ax            # open for writing
        movw    $file_name, %dx
        int     $0x21
        jnc     opened
        movb    $0x3C, %ah              # or create
        xorw    %cx, %cx
        int     $0x21
        jc      done
opened:
        movw    %ax, %bx
        movw    $0x4202, %ax            # to the end
        xorw    %cx, %cx
        xorw    %dx, %dx
        int     $0x21
        movb    $0x40, %ah
        movw    $10, %cx
        movw    $mark, %dx
        int     $0x21
        movb    $0x3E, %ah
        int     $0x21
done:
        movw    $0x4C00, %ax
        int     $0x21

file_name:
        .asciz  "C:\\RAN.TXT"
mark:
        .ascii  "MARK-ID-\r\n"
