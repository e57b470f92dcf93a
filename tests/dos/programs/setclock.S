# SETCLOCK: test-only program. Sets DOS's date to Thursday 31 December
# 2026 and its time to 21:43:05.00, values whose day, month, hour, minute
# and second all differ. The BIOS tick count is set first, for a DOS that
# reads its time from the ticks and ignores the set-time call (DOSBox
# 0.74, which also has no DATE or TIME command), then DOS's date and time.

        .code16
        .section .text.start, "ax"
        .globl  _start
_start:
        movw    $0x2B00, %ax
        movw    $2026, %cx
        movw    $0x0C1F, %dx            # month 12, day 31
        int     $0x21
        # (21 * 3600 + 43 * 60 + 5) s at 1,193,180 / 65,536 ticks a second
        movb    $0x01, %ah
        movw    $0x0015, %cx
        movw    $0xB872, %dx
        int     $0x1A
        movw    $0x2D00, %ax
        movw    $0x152B, %cx            # 21 h 43 min
        movw    $0x0500, %dx            # 5 s 0/100
        int     $0x21
        movw    $0x4C00, %ax
        int     $0x21
