#include "floor/dos_services.h"
#include "input/keyboard.h"
#include "screen/output.h"
#include "text/decimal.h"

// The low byte of the ticks changes whenever the count does: it goes up
// by one a tick, or back to 0 at midnight.
__attribute__((noinline)) static u8 reading(Clock clock)
{
    return clock == TimerTicks ? (u8)bios_ticks() : dos_get_time().second;
}

// Counts changes of the reading, so the first one comes anywhere from a
// moment to one unit after the start. The loop polls without pause.
u32 key_within(u32 changes, Clock clock)
{
    output_flush();   // the message is seen during the wait
    // A reading first, then one after each look at the input that finds
    // nothing; each that differs from the one before is a change.
    u8 last = reading(clock);
    while (!dos_input_waiting()) {
        const u8 now = reading(clock);
        if (now != last && changes && --changes == 0)
            return TimeUp;
        last = now;
    }
    return changes;
}

// A wait of n seconds lasts between n - 1 and n.
void wait_seconds_or_key(const char* seconds)
{
    const u16 changes = (u16)number_from_text(seconds);
    if (changes)
        key_within(changes, ClockSeconds);
}
