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
        pushw   %ds
        pushw   %si
        pushw   %bx
        pushw   %cs
        popw    %ds
        movw    %ax, %bx                # BH: the function
        testb   $0xEC, %ah              # 00h to 03h, 10h to 13h
        jnz     pass_on_pop
        testb   $0x02, %ah              # 00h, 01h, 10h, 11h: keys
        jz      keys
        # 02h and 12h: the BIOS's shift state, with the bits of the keys
        # held while the next key was given with them (12h: Ctrl and Alt
        # as the left-hand keys). 03h and 13h, which answer nothing, come
        # here too.
        pushfw
        lcallw  *zolv_core_data+CORE_PREVIOUS_KEYBOARD
        # Past the last word lies the path, which holds no byte 01h and so
        # no marker.
        movw    zolv_core_data+CORE_NEXT_KEY, %si
        cmpw    $CORE_MARKER, (%si)
        jne     1f
        testb   $CORE_HELD >> 8, 3(%si)
        jz      1f                      # a pause or a wait holds none
        movb    2(%si), %bl
        orb     %bl, %al
        shrb    $2, %bl                 # 04h Ctrl to 01h, 08h Alt to 02h
        orb     %bl, %ah                # (02h's callers read AL alone)
1:      popw    %bx
        popw    %si
        popw    %ds
        iret
keys:
        call    zolv_is_current
        je      pass_on_pop             # ZOLV's own call: no key
        movw    zolv_core_data+CORE_NEXT_KEY, %si
next:
        cmpw    zolv_core_data+CORE_KEYS_END, %si
        jae     used_up
        lodsw
        cmpw    $CORE_MARKER, %ax
        je      marker
        testb   $1, %bh
        jnz     check_answer            # ZF clear: the key stays for the read
        # A read hands the key out; after the last one the entry leaves.
        movw    %si, zolv_core_data+CORE_NEXT_KEY
        cmpw    zolv_core_data+CORE_KEYS_END, %si
        jb      1b
        call    take_off
        jmp     1b
marker:
        lodsw
        testw   %ax, %ax
        js      next                    # held keys: their key follows
        jnz     wait
        # A pause: 256 checks answer no key; a read never waits.
        testb   $1, %bh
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
answer:
        sti
        lret    $2
drop_pause:
        movb    $0, zolv_core_data+CORE_PAUSE_COUNTER
passed:
        movw    %si, zolv_core_data+CORE_NEXT_KEY
        jmp     next
wait:
        # A wait of AX ticks of the BIOS clock, from the first call that
        # meets it: checks answer no key, a read waits until it is over.
        # The caller's EAX keeps its upper half.
        pushl   %eax
        sti
1:      pushw   $0
        popw    %ds
        movl    0x46C, %eax             # in one read: no tick between halves
        pushw   %cs
        popw    %ds
        cmpb    $0, zolv_core_data+CORE_PAUSE_COUNTER
        jne     2f
        movl    %eax, zolv_core_data+CORE_WAIT_START
        incb    zolv_core_data+CORE_PAUSE_COUNTER
2:      subl    zolv_core_data+CORE_WAIT_START, %eax
        jnc     3f
        addl    $0x1800B0, %eax         # past midnight: a day's ticks
3:      cmpl    $0xFFFF, %eax
        ja      over
        cmpw    -2(%si), %ax            # the wait's ticks
        jae     over
        testb   $1, %bh
        jz      1b                      # a read waits on
        popl    %eax
        jmp     no_key
over:
        movb    $0, zolv_core_data+CORE_PAUSE_COUNTER
        popl    %eax
        jmp     passed
used_up:                                # the real keyboard's again
        call    take_off
pass_on_pop:
        movw    %bx, %ax
        popw    %bx
        popw    %si
        popw    %ds
        ljmpw   *%cs:zolv_core_data+CORE_PREVIOUS_KEYBOARD

# ZF set when DOS's current program is ZOLV itself.
zolv_is_current:
        pushw   %ds
        pushw   %si
        pushw   %ax
        ldsw    %cs:zolv_core_data+CORE_CURRENT_PROGRAM, %si
        movw    %cs, %ax
        cmpw    %ax, (%si)
        popw    %ax
        popw    %si
        popw    %ds
        ret

# Gives the INT 16h vector back if it still points at the entry; then
# nothing in the chain leads here any more.
take_off:
        pushw   %ds
        pushl   %eax
        pushfw
        cli
        pushw   $0
        popw    %ds
        movw    %cs, %ax
        shll    $16, %eax
        movw    $zolv_core_keyboard_entry, %ax
        cmpl    %eax, 0x16*4
        jne     1f
        movl    %cs:zolv_core_data+CORE_GIVEN_BACK, %eax
        movl    %eax, 0x16*4
        movb    $0, %cs:zolv_core_data+CORE_IN_CHAIN
1:      popfw
        popl    %eax
        popw    %ds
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
        jmp     answer

# The core in place: the block shrinks to the prefix and the core, the
# program runs, and ZOLV ends with its return code (255 when it could
# not be started).
core_run:
        int     $0x21                   # 4Ah, as core_launch set it up
        movw    $zolv_core_data+CORE_PARAMETER_BLOCK, %bx
        movw    $0x4B00, %ax
        int     $0x21
        # DOS keeps no register across the call: the stack's top is known.
        # (No interrupt comes between a load of SS and the next one.)
        movw    %cs, %bx
        movw    %bx, %ss
        movw    $zolv_core_data+CORE_STACK_TOP, %sp
        movw    %bx, %ds
        sbbw    %ax, %ax                # not loaded: FFFFh, return code 255
        jc      1f
        movb    $0x4D, %ah              # the return code, and how it ended
        int     $0x21
1:      call    take_off
        # A child that stayed resident (4Dh: AH = 3) may hold the
        # addresses of the INT 16h, 23h and 24h entries; one that chains
        # through the INT 16h entry holds it. Then the core stays too,
        # with no keys left, passing everything on.
        cmpb    $3, %ah
        je      3f
        cmpb    $0, zolv_core_data+CORE_IN_CHAIN
        je      2f
3:      movw    zolv_core_data+CORE_KEYS_END, %dx
        movw    %dx, zolv_core_data+CORE_NEXT_KEY
        movb    $0x31, %ah
        movw    zolv_core_data+CORE_PARAGRAPHS, %dx
        int     $0x21
2:      movb    $0x4C, %ah
        int     $0x21

        .p2align 1
zolv_core_data:
        # The bytes the launch copies from zolv_core_data on (a number,
        # for the link's check).
        .globl  zolv_core_copied
        .set    zolv_core_copied, CORE_COPIED

# void core_launch(const ResidentCore*, const PrefixArea*), the pointers
# in AX and DX (regparm): copies the area into the prefix and the core
# into place, hooks the interrupts, gives ZOLV's own environment back
# and runs the core. It lies at the image's end, beyond what the copy
# writes over (the link checks it), and runs before the block shrinks.
        .section .text_launch, "ax"
        .globl  core_launch
core_launch:
        cld
        movw    %dx, %si                # the child's FCBs and tail
        movw    $0x5C, %di
        movw    $0x100 - 0x5C, %cx
        rep movsb
        movw    %ax, %si                # the words and the path
        pushw   CORE_FREED_ENVIRONMENT(%si)
        movw    $zolv_core_data, %di
        movw    $CORE_COPIED, %cx
        rep movsb
        # Only the core and this code run from here on: compiled code lies
        # under the core's data.
        movw    $0x2516, %ax
        movw    $zolv_core_keyboard_entry, %dx
        int     $0x21
        movw    $0x2523, %ax
        movw    $break_entry, %dx
        int     $0x21
        movw    $0x2524, %ax
        movw    $critical_entry, %dx
        int     $0x21
        popw    %ax                     # ZOLV's own environment
        testw   %ax, %ax
        jz      1f
        movw    %ax, %es
        movb    $0x49, %ah
        int     $0x21
        movw    $0, 0x2C                # the prefix names no environment
        pushw   %cs
        popw    %es
        # The core's stack, then the shrink to the prefix and the core,
        # which the core makes: this code lies in what it gives back.
1:      movw    $zolv_core_data+CORE_STACK_TOP, %sp
        movb    $0x4A, %ah
        movw    zolv_core_data+CORE_PARAGRAPHS, %bx
        movw    zolv_core_data+CORE_KEYS_END, %dx   # the path, for the load
        jmp     core_run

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
