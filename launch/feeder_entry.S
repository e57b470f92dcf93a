# The KeyFeeder's INT 16h entry. It is called by another program, or by
# DOS on its behalf, with that program's segment registers and stack: it
# finds everything through CS, runs the compiled feeder_answer on a stack
# of its own in this segment with DS = ES = SS = CS, and gives back the
# caller's registers untouched but for AX and the flags. Functions other
# than 00h, 01h, 10h and 11h, a request that arrives while the entry is
# busy, and any request once the key text is used up go to the previous
# handler, which answers the caller directly.

        .code16
        .text

# u32 feeder_handler_address(): offset low, segment high.
        .globl  feeder_handler_address
feeder_handler_address:
        movw    %cs, %ax
        shll    $16, %eax
        movw    $feeder_handler, %ax
        retl

feeder_handler:
        cmpb    $0, %cs:busy
        jne     pass_on
        testb   $0xEE, %ah              # 00h, 01h, 10h, 11h only
        jnz     pass_on
        cli
        movb    $1, %cs:busy
        movw    %ax, %cs:caller_ax
        movw    %ss, %cs:caller_ss
        movl    %esp, %cs:caller_esp
        movw    %cs, %ax
        movw    %ax, %ss
        movl    $stack_top, %esp
        pushal
        pushw   %ds
        pushw   %es
        pushw   %fs
        pushw   %gs
        movw    %ax, %ds
        movw    %ax, %es
        cld
        movzbl  caller_ax+1, %eax
        calll   feeder_answer
        testl   $0x20000, %eax          # FeederPassOn
        jnz     restore

        # A check answers in the zero flag of the caller's saved flags,
        # with interrupts enabled; a read leaves them as they were.
        testb   $1, caller_ax+1
        jz      answer
        movw    caller_ss, %es
        movw    caller_esp, %bx
        movw    %es:4(%bx), %dx
        orw     $0x0240, %dx            # IF, ZF: no key
        testl   $0x10000, %eax          # FeederKeyWaiting
        jz      1f
        andw    $0xFFBF, %dx            # ZF clear: a key is waiting
1:      movw    %dx, %es:4(%bx)
answer:
        movw    %ax, caller_ax
        cmpw    %ax, %ax                # ZF set: answered here
restore:                                # ZF clear: pass on
        popw    %gs
        popw    %fs
        popw    %es
        popw    %ds
        popal
        movw    %cs:caller_ax, %ax
        movw    %cs:caller_ss, %ss
        movl    %cs:caller_esp, %esp
        movb    $0, %cs:busy
        jnz     pass_on
        iretw

pass_on:
        ljmpw   *%cs:PreviousKeyboardHandler

        .bss
        .p2align 2
caller_esp:
        .space  4
caller_ss:
        .space  2
caller_ax:
        .space  2
busy:
        .space  1
        .p2align 2
stack:
        .space  384
stack_top:
