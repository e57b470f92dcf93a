# u16 exec_call(u16 path, u16 parameter_block), called with -mregparm=3:
# path in AX, the block in DX.
# DOS Load and Execute Program (4B00h) with DS:DX = path and ES:BX = the
# parameter block, both in this segment. DOS does not keep the caller's
# stack across the call, so SS:ESP is saved here and put back, with
# interrupts off while the stack is switched. DS and ES are set to CS
# again before compiled code runs. Returns 1 when DOS reported failure.

        .code16
        .text
        .globl  exec_call
exec_call:
        pushl   %ebp
        pushl   %ebx
        pushl   %esi
        pushl   %edi
        movw    %dx, %bx
        movw    %ax, %dx
        movl    %esp, saved_esp
        movw    %ss, saved_ss
        movw    $0x4B00, %ax
        int     $0x21
        cli
        movw    %cs:saved_ss, %ss
        movl    %cs:saved_esp, %esp
        sti
        pushw   %cs
        popw    %ds
        pushw   %cs
        popw    %es
        cld
        setc    %al
        movzbl  %al, %eax
        popl    %edi
        popl    %esi
        popl    %ebx
        popl    %ebp
        retl

        .data
        .p2align 2
saved_esp:
        .long   0
saved_ss:
        .word   0
