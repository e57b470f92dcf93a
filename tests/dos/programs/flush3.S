# FLUSH3 file: test-only program that starts as many installers do: it
# empties the keyboard (a check, and a read while a key waits), then
# reads three keys. Writes the three key words to the file named by its
# first argument.

        .code16
        .section .text.start, "ax"
        .globl  _start
_start:
        call    take_result_name
1:      movb    $0x01, %ah
        int     $0x16
        jz      2f
        movb    $0x00, %ah
        int     $0x16
        jmp     1b
2:      movw    $keys, %di
        movw    $3, %cx
3:      movb    $0x00, %ah
        int     $0x16
        stosw
        loop    3b
        movw    $6, %cx
        movw    $keys, %dx
        jmp     write_result

#include "tests/dos/programs/result_file.inc"

        .bss
keys:
        .space  6
