#include "screen/output.h"

#include "floor/dos_services.h"
#include "screen/console.h"

namespace {

enum : u16 { StandardOutput = 1 };

// The bytes not yet handed to DOS.
u8 Pending[OutputCapacity];
u16 PendingCount;

// Where no ANSI driver serves the console, the console interpreter
// performs the bytes; otherwise DOS gets them as they stand.
void hand_over()
{
    if (console_takes_output())
        console_write(Pending, PendingCount);
    else
        dos_write(StandardOutput, Pending, PendingCount);
    PendingCount = 0;
}

}  // namespace

// Out of line, so that each caller makes one call of one argument.
__attribute__((noinline)) void output_byte(u8 c)
{
    output_bytes(&c, 1);
}

void output_bytes(const void* data, u32 count)
{
    // As much as there is room for; a full buffer goes to DOS only when
    // more bytes follow.
    const u8* from = (const u8*)data;
    for (;;) {
        const u32 room = (u32)(OutputCapacity - PendingCount);
        const u32 part = count < room ? count : room;
        near_copy(Pending + PendingCount, from, (u16)part);
        PendingCount = (u16)(PendingCount + part);
        count -= part;
        if (!count)
            return;
        from += part;
        hand_over();
    }
}

bool output_place_cursor(u8 row, u8 column)
{
    if (!console_takes_output())
        return false;
    hand_over();   // the bytes before, and the screen read if none came
    return console_place_cursor(row, column);
}

void output_flush()
{
    if (PendingCount)
        hand_over();
    console_finish();
}
