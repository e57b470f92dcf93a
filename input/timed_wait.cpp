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
u32 key_within(u32 changes, Clock clock)
{
    output_flush();   // the message is seen during the wait
    // One reading per round, the first of which only sets `last`.
    bool started = false;
    u16 last = 0;
    for (;;) {
        const u16 now = reading(clock);
        if (started && now != last && changes && --changes == 0)
            return TimeUp;
        started = true;
        last = now;
        if (dos_input_waiting())
            return changes;
    }
}

// A wait of n seconds lasts between n - 1 and n.
void wait_seconds_or_key(const char* seconds)
{
    const u16 changes = (u16)number_from_text(seconds);
    if (changes)
        key_within(changes, ClockSeconds);
}
