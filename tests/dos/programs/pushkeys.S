# PUSHKEYS word...: test-only program. Puts each hexadecimal key word of
# its command line (scan code in the high byte, character in the low:
# 1579 for y, 3B00 for F1) into the BIOS keyboard buffer with INT 16h
# function 05h, so that the next reader takes them as typed keys.

        .code16
        .section .text.start, "ax"
        .globl  _start
_start:
        cld
        movw    $0x81, %si
next_word:
        xorw    %cx, %cx                # the word being read
        xorb    %bl, %bl                # digits seen
digit:
        lodsb
        cmpb    $'0', %al
        jb      word_end
        cmpb    $'9', %al
        jbe     decimal_digit
        orb     $0x20, %al              # a to f in either case
        cmpb    $'a', %al
        jb      word_end
        cmpb    $'f', %al
        ja      word_end
        subb    $'a' - 10, %al
        jmp     add_digit
decimal_digit:
        subb    $'0', %al
add_digit:
        shlw    $4, %cx
        orb     %al, %cl
        incb    %bl
        jmp     digit
word_end:
        testb   %bl, %bl
        jz      no_word
        pushw   %ax
        movb    $0x05, %ah              # store key word CX in the buffer
        int     $0x16
        popw    %ax
no_word:
        cmpb    $0x0D, %al              # the tail ends with CR
        jne     next_word

        movw    $0x4C00, %ax
        int     $0x21
