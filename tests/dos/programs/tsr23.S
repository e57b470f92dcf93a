# TSR23 [file]: test-only program, a resident program that records the
# handlers it was started with, as one does to chain to them later.
#
# Without an argument it records INT 16h, 23h and 24h, points INT 66h at
# the record (a pointer only, never called) and stays resident.
#
# With a file name it is the later caller: it takes every free memory
# block and fills it with the two-byte jump to itself (EB FE), so a
# recorded address that leads into free memory hangs; then, through the
# resident copy's record, it calls the recorded INT 16h (function 01h),
# then INT 24h as DOS calls it for a critical error (a disk not ready,
# Fail allowed) and writes two bytes to the file: 'k' and the INT 24h
# answer (AL). Given a second word too it then calls the recorded INT
# 23h as DOS does for a Ctrl-C and, if that returns, appends 'r' and the
# low byte of the flags. (DOSBox 0.74's own INT 23h handler, called so,
# never returns.)

        .code16
        .section .text.start, "ax"
        .globl  _start
_start:
        cmpb    $0, 0x80
        jne     call_recorded
        movw    $recorded, %si
        movw    $found, %di
1:      movb    $0x35, %ah
        movb    (%si), %al
        int     $0x21
        movw    %bx, (%di)
        movw    %es, 2(%di)
        incw    %si
        addw    $4, %di
        cmpw    $found + 12, %di
        jb      1b
        movw    $0x2566, %ax
        movw    $found, %dx
        jmp     stay_resident

call_recorded:
        call    keep_4k
        movb    %al, more
        call    fill_free
filled:
        movw    $0x3566, %ax
        int     $0x21
        movw    %bx, record
        movw    %es, record+2
        movb    $0x01, %ah              # is a key waiting?
        pushfw
        lcallw  *%es:(%bx)
        pushw   %cs
        popw    %ds
        les     record, %bx
        movw    $0x3802, %ax            # Fail, Retry, Ignore allowed; drive C
        movw    $0x0002, %di            # drive not ready
        xorw    %bp, %bp
        xorw    %si, %si
        pushfw
        lcallw  *%es:8(%bx)
        pushw   %cs
        popw    %ds
        movb    %al, answer+1
        movw    $answer, %dx
        call    append
        cmpb    $0x20, more
        jne     done
        les     record, %bx
        pushfw
        lcallw  *%es:4(%bx)
        pushfw
        pushw   %cs
        popw    %ds
        popw    %ax
        movb    %al, returned+1
        movw    $returned, %dx
        call    append
done:
        movw    $0x4C00, %ax
        int     $0x21

# Appends the two bytes at DX to the result file (named at 82h).
append:
        pushw   %dx
        movw    $0x3D01, %ax            # open for writing
        movw    $0x82, %dx
        int     $0x21
        jnc     1f
        movb    $0x3C, %ah              # or create
        xorw    %cx, %cx
        int     $0x21
1:      movw    %ax, %bx
        movw    $0x4202, %ax            # to the end
        xorw    %cx, %cx
        xorw    %dx, %dx
        int     $0x21
        popw    %dx
        movb    $0x40, %ah
        movw    $2, %cx
        int     $0x21
        movb    $0x3E, %ah
        int     $0x21
        ret

#include "tests/dos/programs/result_file.inc"
#include "tests/dos/programs/fill_free.inc"
#include "tests/dos/programs/stay_resident.inc"

answer:   .ascii  "k?"
returned: .ascii  "r?"
more:     .byte   0
record:   .word   0, 0
recorded: .byte   0x16, 0x23, 0x24
found:    .word   0, 0, 0, 0, 0, 0
end:
