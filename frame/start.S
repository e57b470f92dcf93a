# Entry code of ZOLV.COM. DOS enters at 100h with CS = DS = ES = SS = the
# program segment prefix. This checks for a 386, moves the stack to the
# program's own 1,024 bytes, clears the bss and calls the compiled code.

        .code16
        .section .text.start, "ax"
        .globl  _start
_start:
        # An 8086 or 186 keeps FLAGS bits 12-15 set; a 286 in real mode
        # keeps them clear. Only a 386 or later lets bits 12-14 be set.
        pushfw
        popw    %ax
        andw    $0x0FFF, %ax
        pushw   %ax
        popfw
        pushfw
        popw    %ax
        andw    $0xF000, %ax
        cmpw    $0xF000, %ax
        je      not_386
        movw    $0x7000, %ax
        pushw   %ax
        popfw
        pushfw
        popw    %ax
        testw   $0x7000, %ax
        jz      not_386

        # 386 or later: 32-bit instructions are safe from here on. The
        # compiled code addresses the stack through ESP, so its upper
        # half must be zero.
        cld
        movl    $zolv_stack_top, %esp
        # The bss is cleared four bytes at a time (its bounds are aligned
        # to 4): a byte loop would cost more than the rest of a short run.
        xorl    %eax, %eax
        movw    $zolv_bss_start, %di
        movw    $zolv_bss_end, %cx
        subw    %di, %cx
        shrw    $2, %cx
        rep stosl
        calll   zolv_main
        # zolv_main ends the program and never returns.

not_386:
        movw    $needs_386, %dx
        movb    $0x09, %ah
        int     $0x21
        movw    $0x4C00, %ax
        int     $0x21

needs_386:
        .ascii  "ZOLV needs a 386 or later.\r\n$"
