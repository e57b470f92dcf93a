# PROBE: test-only child program. Writes PROBE.OUT with what it was
# given and what the keyboard answered:
#   128 bytes  its command tail (prefix 80h: length, text, CR, rest)
#    24 bytes  drive, name and extension of the FCBs at 5Ch and 6Ch
#     4 bytes  the INT 16h vector (offset, segment) at the start
# then one record per byte of PROBE.IN (up to 600; absent: none):
#   function byte, AX, FLAGS and the INT 16h vector after the call; for
#   the function byte FFh a DOS line input (0Ah, up to 20 characters):
#   AX is the count, FLAGS 0, and the 20 bytes of the line follow.

        .code16
        .section .text.start, "ax"
        .globl  _start
_start:
        cld
        movw    $out, %di
        movw    $0x80, %si
        movw    $128, %cx
        rep movsb
        movw    $0x5C, %si
        movw    $12, %cx
        rep movsb
        movw    $0x6C, %si
        movw    $12, %cx
        rep movsb
        call    vector

        movw    $0x3D00, %ax            # open PROBE.IN
        movw    $in_name, %dx
        int     $0x21
        jc      write
        movw    %ax, %bx
        movb    $0x3F, %ah              # read the script
        movw    $600, %cx
        movw    $script, %dx
        int     $0x21
        jc      write
        movw    %ax, count
        movb    $0x3E, %ah
        int     $0x21

        movw    $script, %si
next:
        cmpw    $0, count
        je      write
        decw    count
        lodsb
        stosb
        cmpb    $0xFF, %al
        je      line
        movb    %al, %ah
        int     $0x16
        stosw
        pushfw
        popw    %ax
        stosw
        call    vector
        jmp     next
line:
        movb    $21, line_buffer
        movw    $line_buffer, %dx
        movb    $0x0A, %ah
        int     $0x21
        movzbw  line_buffer+1, %ax
        stosw
        xorw    %ax, %ax
        stosw
        call    vector
        pushw   %si
        movw    $line_buffer+2, %si
        movw    $20, %cx
        rep movsb
        popw    %si
        jmp     next

write:
        movw    $out_name, %si          # PROBE.OUT
        movw    %di, %cx
        subw    $out, %cx
        movw    $out, %dx
        jmp     write_file

# Appends the INT 16h vector at DI.
vector:
        pushw   %ds
        xorw    %ax, %ax
        movw    %ax, %ds
        movw    0x58, %ax
        movw    0x5A, %dx
        popw    %ds
        stosw
        movw    %dx, %ax
        stosw
        ret

in_name:
        .asciz  "PROBE.IN"
out_name:
        .asciz  "PROBE.OUT"

#include "tests/dos/programs/result_file.inc"

        .bss
count:
        .space  2
script:
        .space  600
line_buffer:
        .space  24
out:
        .space  6000
