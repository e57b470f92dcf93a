# Entry code of ZOLV.COM. DOS enters at 100h with CS = DS = ES = SS = the
# program segment prefix. This checks for a 386 and for a memory block
# that holds the whole program, moves the stack to the program's own
# 1,024 bytes, clears the bss and calls the compiled code. Nothing above
# the loaded image is written before the block is known to hold it.

        .code16
        .section .text.start, "ax"
        .globl  _start
_start:
        # The block DOS gave runs from the prefix to the segment in the
        # prefix's word at 2. DOSBox sets SP to FFFEh whatever the block's
        # size, so in a block under 64 KB the stack starts at the block's
        # top instead: the pushes below and the DOS calls of a message
        # stay inside. (8086 code: the processor is not known yet.) No
        # interrupt comes until then: one would push its frame where SP
        # stands, beyond the block (seen in DOSBox, about one run in forty
        # in a block of 13 KB).
        cli
        movw    2, %bx
        movw    %cs, %ax
        subw    %ax, %bx                # paragraphs in the block
        cmpw    $0x1000, %bx
        jae     1f
        movw    %bx, %ax
        movb    $4, %cl
        shlw    %cl, %ax
        cmpw    %ax, %sp
        jbe     1f
        movw    %ax, %sp
1:      sti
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

        # The block must hold the image, the bss, the stack and the room
        # kept above it: what start-up keeps when it resizes the block.
        cmpw    $zolv_memory_paragraphs, %bx
        jb      memory_short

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
        call    zolv_main
        # zolv_main ends the program and never returns.

# memory_short: the end for a block too small for the program, also
# taken when start-up cannot resize its block. Needs only DS = the prefix
# and a stack inside the block.
        .globl  memory_short
memory_short:
        movw    $needs_memory, %dx
        jmp     say_and_end
not_386:
        movw    $needs_386, %dx
say_and_end:
        movb    $0x09, %ah
        int     $0x21
        movw    $0x4C00, %ax
        int     $0x21

needs_386:
        .ascii  "ZOLV needs a 386 or later.\r\n$"
# The digits come from the linker's figure, in whole KB rounded up.
needs_memory:
        .ascii  "ZOLV needs "
        .byte   zolv_memory_kb_tens, zolv_memory_kb_ones
        .ascii  " KB of free memory.\r\n$"
