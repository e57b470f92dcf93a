# KBPROBE: test-only program. Finds out which DOS console functions read
# the keyboard through the INT 16h vector and which look at the BIOS
# keyboard buffer directly. It hooks INT 16h with a handler that answers
# functions 00h/10h (read) and 01h/11h (peek) from a queue of its own
# while that queue holds keys, and counts those answers; then it writes
# PROBE.BIN, one byte each:
#   0  AL of 0Bh with keys only in the hook's queue, buffer empty
#   1  peeks answered so far
#   2  AL of 08h with the queue holding Q
#   3  reads answered so far
#   4  count of 0Ah with the queue holding h, i, CR; 5, 6 the characters
#   7  AL of 0Bh after 05h put a key into the buffer, queue empty
#   8  AL of 08h then (the key from the buffer)
#   9  peeks, 10 reads answered in all

        .code16
        .section .text.start, "ax"
        .globl  _start
_start:
        cld
        movw    $0x3516, %ax            # keep the old vector
        int     $0x21
        movw    %bx, old16
        movw    %es, old16+2
        pushw   %ds
        popw    %es
        movw    $0x2516, %ax
        movw    $hook, %dx
        int     $0x21

        movw    $queue_q, queue_at
        movb    $0x0B, %ah
        int     $0x21
        movb    %al, result+0
        movb    peeks, %al
        movb    %al, result+1

        movb    $0x08, %ah
        int     $0x21
        movb    %al, result+2
        movb    reads, %al
        movb    %al, result+3

        movw    $queue_hi, queue_at
        movb    $0x0A, %ah
        movw    $line, %dx
        int     $0x21
        movb    line+1, %al
        movb    %al, result+4
        movw    line+2, %ax
        movw    %ax, result+5

        movw    $queue_end, queue_at
        movb    $0x05, %ah
        movw    $0x1E61, %cx            # a
        int     $0x16
        movb    $0x0B, %ah
        int     $0x21
        movb    %al, result+7
        movb    $0x08, %ah
        int     $0x21
        movb    %al, result+8
        movb    peeks, %al
        movb    %al, result+9
        movb    reads, %al
        movb    %al, result+10

        pushw   %ds                     # put the old vector back
        movw    $0x2516, %ax
        movw    old16, %dx
        movw    old16+2, %ds
        int     $0x21
        popw    %ds

        movw    $name, %si
        movw    $11, %cx
        movw    $result, %dx
        jmp     write_file

# The hook: DS is not ours here, so every variable is reached through CS.
hook:
        pushw   %si
        movw    %cs:queue_at, %si
        cmpw    $queue_end, %si
        je      chain
        testb   $0xEE, %ah              # 00h, 01h, 10h, 11h only
        jnz     chain
        movw    %cs:(%si), %si          # the queued word, nonzero
        testb   $0x01, %ah
        jnz     peek
        incb    %cs:reads
        addw    $2, %cs:queue_at
        movw    %si, %ax
        popw    %si
        iret
peek:
        incb    %cs:peeks
        movw    %si, %ax
        popw    %si
        testw   %ax, %ax                # ZF clear: a key is waiting
        lret    $2
chain:
        popw    %si
        ljmp    *%cs:old16

queue_q:
        .word   0x1051                  # Q
queue_hi:
        .word   0x2368, 0x1769, 0x1C0D  # h, i, CR
queue_end:

name:   .asciz  "PROBE.BIN"
line:   .byte   8, 0
        .space  8

#include "tests/dos/programs/result_file.inc"

        .bss
old16:  .space  4
queue_at: .space 2
peeks:  .space  1
reads:  .space  1
result: .space  11
