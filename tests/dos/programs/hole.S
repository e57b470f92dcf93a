# HOLE [kilobytes]: test-only program.
#
# HOLE n stays resident so that the largest free memory block, the hole,
# is n KB (64 paragraphs a KB), with a guard block of its own right above
# it that holds all the memory beyond, filled with the byte E5h: a
# program loaded into the hole that writes past its end hits the guard
# block's header first. When DOS cannot give the hole, it says so and
# ends.
#
# HOLE alone checks and releases the copy an earlier HOLE n left: it
# writes HOLE.OUT with the hole's segment and paragraphs, the number of
# guard bytes that changed (up to FFFFh) and, for the first 64 of them,
# the paragraph's segment, the offset in it and the byte now there; then
# it frees every block of that copy.

        .code16
        .section .text.start, "ax"
        .globl  _start

        Guard = 0xE5
        Records = 64

_start:
        cld
        movw    $zolv_stack_top, %sp

        # The decimal number of kilobytes on the command line.
        movw    $0x81, %si
        xorw    %bx, %bx
skip:
        lodsb
        cmpb    $' ', %al
        je      skip
digit:
        subb    $'0', %al
        cmpb    $9, %al
        ja      number_end
        cbw
        xchgw   %ax, %bx
        movw    $10, %cx
        mulw    %cx
        addw    %ax, %bx
        lodsb
        jmp     digit
number_end:
        shlw    $6, %bx
        movw    %bx, hole_paragraphs

        # Free every block owned by a program whose block header is named
        # HOLE, other than this one, and remember that program.
        movw    $0, earlier
        movb    $0x52, %ah
        int     $0x21
        movw    %es:-2(%bx), %ax        # first memory control block
walk:
        movw    %ax, %es
        cmpb    $'M', %es:0
        je      valid
        cmpb    $'Z', %es:0
        jne     walked                  # not a header: stop
valid:
        movw    %es:1, %dx              # owner
        testw   %dx, %dx
        jz      next_block
        movw    %cs, %cx
        cmpw    %cx, %dx
        je      next_block
        pushw   %es
        decw    %dx
        movw    %dx, %es
        movw    $8, %di
        movw    $name, %si
        movw    $name_end - name, %cx
        repe cmpsb
        popw    %es
        jne     next_block
        incw    %dx
        movw    %dx, earlier
        pushw   %es
        movw    %es, %ax
        incw    %ax
        movw    %ax, %es
        movb    $0x49, %ah
        int     $0x21
        popw    %es
next_block:
        cmpb    $'Z', %es:0
        je      walked
        movw    %es, %ax
        addw    %es:3, %ax
        incw    %ax
        jmp     walk
walked:
        pushw   %cs
        popw    %es
        cmpw    $0, hole_paragraphs
        je      check

        # Keep only this program, take the hole and everything above it,
        # fill what is above, then give the hole back.
        movb    $0x4A, %ah
        movw    $zolv_memory_paragraphs, %bx
        int     $0x21
        movb    $0x48, %ah
        movw    hole_paragraphs, %bx
        int     $0x21
        jc      no_room
        movw    %ax, hole
        movb    $0x48, %ah
        movw    $0xFFFF, %bx
        int     $0x21
        movw    %bx, guard_paragraphs
        testw   %bx, %bx
        jz      give_back
        movb    $0x48, %ah
        int     $0x21
        movw    %ax, guard
        movw    %ax, %dx
        movw    %bx, %bp
        movb    $Guard, %al
fill:
        movw    %dx, %es
        xorw    %di, %di
        movw    $16, %cx
        rep stosb
        incw    %dx
        decw    %bp
        jnz     fill
give_back:
        movw    hole, %es
        movb    $0x49, %ah
        int     $0x21
        movw    $0x3100, %ax
        movw    $zolv_memory_paragraphs, %dx
        int     $0x21

no_room:
        movb    $0x09, %ah
        movw    $no_room_text, %dx
        int     $0x21
        movw    $0x4C00, %ax
        int     $0x21

        # The earlier copy's figures are at the same offsets in its
        # segment; its blocks are free now but still hold what it left.
check:
        movw    $report, %di
        movw    earlier, %es
        movw    %es, %ax
        testw   %ax, %ax
        jz      report_done
        movw    %es:hole, %ax
        movw    %ax, (%di)
        movw    %es:hole_paragraphs, %ax
        movw    %ax, 2(%di)
        movw    $0, 4(%di)
        movw    %es:guard, %dx
        movw    %es:guard_paragraphs, %bp
        addw    $6, %di
        testw   %bp, %bp
        jz      report_done
paragraph:
        movw    %dx, %es
        xorw    %si, %si
byte:
        movb    %es:(%si), %al
        cmpb    $Guard, %al
        je      same
        cmpw    $0xFFFF, report+4
        je      counted
        incw    report+4
counted:
        cmpw    $report + 6 + 4 * Records, %di
        jae     same
        movw    %dx, (%di)
        movw    %si, %cx
        movb    %cl, 2(%di)
        movb    %al, 3(%di)
        addw    $4, %di
same:
        incw    %si
        cmpw    $16, %si
        jb      byte
        incw    %dx
        decw    %bp
        jnz     paragraph
report_done:
        movw    %di, %cx
        subw    $report, %cx
        movw    $report, %dx
        movw    $out_name, %si
        jmp     write_file

#include "tests/dos/programs/result_file.inc"

name:
        .ascii  "HOLE\0"
name_end:
out_name:
        .asciz  "HOLE.OUT"
no_room_text:
        .ascii  "HOLE: no free block that large\r\n$"

        .bss
earlier:
        .space  2
hole_paragraphs:
        .space  2
hole:
        .space  2
guard:
        .space  2
guard_paragraphs:
        .space  2
report:
        .space  6 + 4 * Records
