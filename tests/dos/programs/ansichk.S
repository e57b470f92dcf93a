# ANSICHK: test-only program. Writes to the file named by its first
# argument what a program can learn about its standard output:
#   2 bytes  AX after INT 2Fh AX=1A00h (AL = FFh: an ANSI driver answers)
#   2 bytes  DX after IOCTL 4400h on handle 1 (bit 7 device, bit 1
#            console output)
#   2 bytes  the flags after that IOCTL (bit 0: carry, a failure)

        .code16
        .section .text.start, "ax"
        .globl  _start
_start:
        call    take_result_name
        movw    $0x1A00, %ax
        int     $0x2F
        movw    %ax, result
        movw    $0x4400, %ax
        movw    $1, %bx
        xorw    %dx, %dx
        int     $0x21
        pushfw
        popw    result+4
        movw    %dx, result+2
        movw    $6, %cx
        movw    $result, %dx
        jmp     write_result

#include "tests/dos/programs/result_file.inc"

        .bss
result:
        .space  6
