#include "floor/dos_services.h"
#include "input/keyboard.h"
#include "screen/output.h"
#include "text/decimal.h"

// Counts changes of the clock's seconds field, so the first one comes
// anywhere from a moment to a second after the start: a wait of n lasts
// between n - 1 and n seconds. The loop polls without pause.
void wait_seconds_or_key(const char* seconds)
{
    output_flush();   // the message is seen during the wait
    u16 left = (u16)number_from_text(seconds);
    if (left == 0)
        return;
    u8 last = dos_get_time().second;
    for (;;) {
        if (dos_input_waiting())
            return;
        u8 now = dos_get_time().second;
        if (now != last) {
            last = now;
            if (--left == 0)
                return;
        }
    }
}
