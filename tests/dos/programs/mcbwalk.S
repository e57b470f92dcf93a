# MCBWALK file: test-only program. Walks the DOS memory chain from its
# first block (the word before the list of lists) and writes to the named
# file, for each block, 18 bytes: the header's segment and the 16 bytes of
# the header. The walk ends after a block of type 'Z', before a header of
# any other type but 'M', or after 64 blocks.

        .code16
        .section .text.start, "ax"
        .globl  _start
_start:
        call    take_result_name
        movb    $0x52, %ah              # list of lists in ES:BX
        int     $0x21
        movw    %es:-2(%bx), %ax        # first header
        movw    $table, %di
        movw    $64, %cx
block:
        movw    %ax, %es
        movb    %es:0, %dl
        cmpb    $0x4D, %dl
        je      1f
        cmpb    $0x5A, %dl
        jne     done
1:      movw    %ax, (%di)
        addw    $2, %di
        xorw    %si, %si
copy:
        movb    %es:(%si), %dl
        movb    %dl, (%di)
        incw    %si
        incw    %di
        cmpw    $16, %si
        jne     copy
        cmpb    $0x5A, %es:0
        je      done
        addw    %es:3, %ax              # the next header: after the block
        incw    %ax
        loop    block
done:
        movw    %di, %cx
        subw    $table, %cx
        movw    $table, %dx
        jmp     write_result

#include "tests/dos/programs/result_file.inc"

        .bss
table:
        .space  64 * 18
