#include "floor/dos_services.h"
#include "input/keyboard.h"
#include "screen/output.h"
#include "text/decimal.h"

static u16 reading(Clock clock)
{
    return clock == TimerTicks ? bios_ticks() : dos_get_time().second;
}

// Counts changes of the reading, so the first one comes anywhere from a
// moment to one unit after the start. The loop polls without pause.
bool key_within(u32& changes, Clock clock)
{
    output_flush();   // the message is seen during the wait
    u16 last = reading(clock);
    for (;;) {
        if (dos_input_waiting())
            return true;
        u16 now = reading(clock);
        if (now != last) {
            last = now;
            if (changes && --changes == 0)
                return false;
        }
    }
}

// A wait of n seconds lasts between n - 1 and n.
void wait_seconds_or_key(const char* seconds)
{
    u32 left = (u16)number_from_text(seconds);
    if (left)
        key_within(left, ClockSeconds);
}
