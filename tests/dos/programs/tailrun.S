# TAILRUN file: test-only program that runs C:\ZOLV.COM three times with
# hand-made command tails whose length byte and CR disagree:
#   1. length 7Fh, SAY "open to the end, a CR, then stale text and CRs;
#   2. length 0, CALC 6 * 7 and a CR;
#   3. length 7Fh, SAY and 123 y, no CR anywhere in the 128 bytes.
# Meanwhile it hooks INT 21h: when ZOLV ends (4Ch) it compares the first
# 16 bytes of ZOLV's image (at 100h of the caller's CS, ZOLV's prefix)
# with those of the file. The file gets one byte per run: 1 the image
# was unchanged, 0 it was not, FFh ZOLV never ended through 4Ch.

        .code16
        .section .text.start, "ax"
        .globl  _start
_start:
        call    keep_4k
        movw    $0x3D00, %ax            # the image's first bytes
        movw    $zolv, %dx
        int     $0x21
        jc      done
        movw    %ax, %bx
        movb    $0x3F, %ah
        movw    $16, %cx
        movw    $image, %dx
        int     $0x21
        movb    $0x3E, %ah
        int     $0x21
        movw    $0x3521, %ax
        int     $0x21
        movw    %bx, old21
        movw    %es, old21+2
        pushw   %cs
        popw    %es
        movw    $0x2521, %ax
        movw    $hook, %dx
        int     $0x21
        movw    %cs, %ax                # the tail's and FCBs' segment
        movw    %ax, block+4
        movw    %ax, block+8
        movw    %ax, block+12
        movw    $tail1, %si
        movw    $results, %di
run:
        movw    %si, block+2
        movw    %di, current
        movw    $0x4B00, %ax
        movw    $zolv, %dx
        movw    $block, %bx
        int     $0x21
        movw    %cs, %ax                # no register is sure to survive
        cli
        movw    %ax, %ss
        movw    $0x1000, %sp
        sti
        movw    %ax, %ds
        movw    %ax, %es
        movw    current, %di
        movw    block+2, %si
        incw    %di
        addw    $128, %si
        cmpw    $tails_end, %si
        jb      run
        pushw   %ds
        lds     old21, %dx
        movw    $0x2521, %ax
        int     $0x21
        popw    %ds
        movw    $3, %cx
        movw    $results, %dx
        jmp     write_result
done:
        movw    $0x4C00, %ax
        int     $0x21

hook:
        cmpb    $0x4C, %ah
        jne     chain
        pushw   %ax
        pushw   %cx
        pushw   %si
        pushw   %di
        pushw   %ds
        pushw   %es
        pushw   %bp
        movw    %sp, %bp
        movw    16(%bp), %ds            # the caller's CS: ZOLV's prefix
        movw    $0x100, %si
        pushw   %cs
        popw    %es
        movw    $image, %di
        movw    $16, %cx
        cld
        repe cmpsb
        movb    $1, %al
        je      1f
        movb    $0, %al
1:      movw    %cs:current, %di
        movb    %al, %cs:(%di)
        popw    %bp
        popw    %es
        popw    %ds
        popw    %di
        popw    %si
        popw    %cx
        popw    %ax
chain:
        ljmpw   *%cs:old21

#include "tests/dos/programs/result_file.inc"

zolv:     .asciz  "C:\\ZOLV.COM"
old21:    .word   0, 0
current:  .word   0
results:  .byte   0xFF, 0xFF, 0xFF
image:    .fill   16, 1, 0
block:    .word   0, 0, 0, fcb, 0, fcb, 0
fcb:      .byte   0
          .ascii  "           "
          .fill   4, 1, 0

tail1:    .byte   0x7F
          .ascii  "SAY \"open to the end\r11 w12 w13 \r NUL\r"
          .fill   tail1 + 128 - ., 1, 'w'
tail2:    .byte   0
          .ascii  "CALC 6 * 7\r"
          .fill   tail2 + 128 - ., 1, '!'
tail3:    .byte   0x7F
          .ascii  "SAY "
          .fill   tail3 + 128 - ., 1, 'y'
tails_end:
