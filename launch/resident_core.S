# The resident core's code: it follows the program segment prefix, and
# the ResidentCore (launch/resident_core.h) follows it. The INT 16h, 23h
# and 24h entries are called with another program's registers and stack:
# they reach the core through CS, use a few bytes of the caller's stack
# and change nothing but AX and the flags. DOS's current program (its
# word in the swappable data area) tells ZOLV's own calls, during the
# load, from the child's: ZOLV itself gets no key, and its critical
# errors count as Fail.

#include "launch/resident_core.h"

        .code16
        .section .text.core, "ax"
        # DOS enters a .COM program here, at 100h.
        jmp     _start

        .globl  zolv_core_data


        # The signature, just before the entry.
        .ascii  "ZKF1"
zolv_core_keyboard_entry:
        testb   $0xEE, %ah              # 00h, 01h, 10h, 11h only
        jnz     pass_on
        pushw   %ds
        pushw   %si
        pushw   %bx
        movb    %ah, %bl
        call    zolv_is_current
        pushw   %cs
        popw    %ds
        je      pass_on_pop             # ZOLV's own call: no key
        movw    zolv_core_data+CORE_NEXT_KEY, %si
next:
        cmpw    zolv_core_data+CORE_KEYS_END, %si
        jae     used_up
        movw    (%si), %ax
        addw    $2, %si
        cmpw    $CORE_PAUSE_WORD, %ax
        je      pause
        testb   $1, %bl
        jnz     check_answer            # ZF clear: the key stays for the read
        # A read hands the key out; after the last one the entry leaves.
        movw    %si, zolv_core_data+CORE_NEXT_KEY
        cmpw    zolv_core_data+CORE_KEYS_END, %si
        jb      1f
        call    take_off
1:      popw    %bx
        popw    %si
        popw    %ds
        iret
pause:
        testb   $1, %bl
        jz      drop_pause
        decb    zolv_core_data+CORE_PAUSE_COUNTER
        jnz     no_key
        movw    %si, zolv_core_data+CORE_NEXT_KEY
no_key:
        xorw    %ax, %ax                # ZF set
check_answer:
        popw    %bx
        popw    %si
        popw    %ds
        sti
        lret    $2
drop_pause:                             # a read never waits
        movb    $0, zolv_core_data+CORE_PAUSE_COUNTER
        movw    %si, zolv_core_data+CORE_NEXT_KEY
        jmp     next
used_up:
        testb   $1, %bl
        jnz     pass_on_pop
        call    take_off
pass_on_pop:
        popw    %bx
        popw    %si
        popw    %ds
pass_on:
        ljmpw   *%cs:zolv_core_data+CORE_PREVIOUS_KEYBOARD

# ZF set when DOS's current program is ZOLV itself.
zolv_is_current:
        pushw   %ds
        pushw   %si
        pushw   %ax
        ldsw    %cs:zolv_core_data+CORE_CURRENT_PROGRAM, %si
        movw    (%si), %ax
        movw    %cs, %si
        cmpw    %ax, %si
        popw    %ax
        popw    %si
        popw    %ds
        ret

# Gives the INT 16h vector back if it still points at the entry; then
# nothing in the chain leads here any more.
take_off:
        pushw   %es
        pushw   %ax
        pushfw
        cli
        xorw    %ax, %ax
        movw    %ax, %es
        cmpw    $zolv_core_keyboard_entry, %es:0x16*4
        jne     1f
        movw    %cs, %ax
        cmpw    %ax, %es:0x16*4+2
        jne     1f
        movw    %cs:zolv_core_data+CORE_GIVEN_BACK, %ax
        movw    %ax, %es:0x16*4
        movw    %cs:zolv_core_data+CORE_GIVEN_BACK+2, %ax
        movw    %ax, %es:0x16*4+2
        movb    $0, %cs:zolv_core_data+CORE_IN_CHAIN
1:      popfw
        popw    %ax
        popw    %es
        ret

# INT 23h: Ctrl-C ends ZOLV or its child, so the keyboard is given back
# first, whoever it ends (a child that goes on after a Ctrl-C loses the
# keys it has not read); the system's handler decides.
break_entry:
        call    take_off
        ljmpw   *%cs:zolv_core_data+CORE_PREVIOUS_BREAK

# INT 24h: ZOLV's own critical errors are answered Fail; where DOS
# allows no Fail it ends ZOLV on Abort, with the keyboard given back.
critical_entry:
        call    zolv_is_current
        jne     2f
        movb    $3, %al
        testb   $0x08, %ah
        jnz     1f
        call    take_off
        movb    $2, %al
1:      iret
2:      ljmpw   *%cs:zolv_core_data+CORE_PREVIOUS_CRITICAL

# Stands in for a keyboard handler that was lost: no key.
zolv_core_no_key_entry:
        xorw    %ax, %ax
        sti
        lret    $2

# void core_launch(const ResidentCore*, const PrefixArea*), the
# pointers in AX and DX (regparm).
        .globl  core_launch
core_launch:
        cld
        movw    %dx, %si                # the child's FCBs and tail
        movw    $0x5C, %di
        movw    $0x100 - 0x5C, %cx
        rep movsb
        movw    %ax, %si
        movw    $zolv_core_data, %di
        movw    CORE_KEYS_END(%si), %cx
        subw    %di, %cx
        rep movsb
        # Only the core runs from here on: compiled code lies under it.
        movw    zolv_core_data+CORE_STACK_TOP, %sp
        movw    $0x2516, %ax
        movw    $zolv_core_keyboard_entry, %dx
        int     $0x21
        movw    $0x2523, %ax
        movw    $break_entry, %dx
        int     $0x21
        movw    $0x2524, %ax
        movw    $critical_entry, %dx
        int     $0x21
        movb    $0x4A, %ah              # keep the prefix and the core
        movw    zolv_core_data+CORE_PARAGRAPHS, %bx
        int     $0x21
        movw    zolv_core_data+CORE_FREED_ENVIRONMENT, %ax
        testw   %ax, %ax
        jz      1f
        movw    %ax, %es
        movb    $0x49, %ah
        int     $0x21
        movw    $0, 0x2C                # the prefix names no environment
        pushw   %cs
        popw    %es
1:      movw    $zolv_core_data+CORE_PATH, %dx
        movw    $zolv_core_data+CORE_PARAMETER_BLOCK, %bx
        movw    $0x4B00, %ax
        int     $0x21
        # DOS keeps no register across the call: the stack's top is known.
        # (No interrupt comes between a load of SS and the next one.)
        movw    %cs, %ax
        movw    %ax, %ss
        movw    %cs:zolv_core_data+CORE_STACK_TOP, %sp
        movw    %ax, %ds
        call    take_off
        # A child that stayed resident (4Dh: AH = 3) may hold the
        # addresses of the INT 16h, 23h and 24h entries; one that chains
        # through the INT 16h entry holds it. Then the core stays too,
        # with no keys left, passing everything on.
        movb    $0x4D, %ah
        int     $0x21
        cmpb    $3, %ah
        je      3f
        cmpb    $0, zolv_core_data+CORE_IN_CHAIN
        je      2f
3:      movw    zolv_core_data+CORE_KEYS_END, %ax
        movw    %ax, zolv_core_data+CORE_NEXT_KEY
        movw    $0x3100, %ax
        movw    zolv_core_data+CORE_PARAGRAPHS, %dx
        int     $0x21
2:      movw    $0x4C00, %ax
        int     $0x21

        .p2align 1
zolv_core_data:

# INT 24h while ZOLV searches for the program: Fail. It runs before the
# core is in place, so it lies outside it.
        .text
zolv_core_search_critical_entry:
        movb    $3, %al
        iret

        # Where the core's parts lie, for the C++ side (CoreLayout in
        # launch/resident_core.h); read before the core is copied into place.
        .section .rodata.core_layout, "a"
        .globl  zolv_core_layout
zolv_core_layout:
        .word   zolv_core_data, zolv_core_keyboard_entry
        .word   zolv_core_no_key_entry, zolv_core_search_critical_entry
