#include "screen/output.h"

#include "frame/dos_services.h"
#include "screen/console.h"

namespace {

enum : u16 { StandardOutput = 1 };

// The bytes not yet handed to DOS.
u8 Pending[OutputCapacity];
u16 PendingCount;

// Room for at least one byte, at most `count`: how many go in now.
u16 room_for(u16 count)
{
    if (PendingCount == OutputCapacity)
        output_flush();
    u16 room = (u16)(OutputCapacity - PendingCount);
    return count < room ? count : room;
}

}  // namespace

// Out of line, so that each caller makes one call of one argument.
__attribute__((noinline)) void output_byte(u8 c)
{
    output_bytes(&c, 1);
}

void output_bytes(const void* data, u16 count)
{
    const u8* from = (const u8*)data;
    while (count) {
        u16 part = room_for(count);
        near_copy(Pending + PendingCount, from, part);
        PendingCount = (u16)(PendingCount + part);
        from += part;
        count = (u16)(count - part);
    }
}

// Where no ANSI driver serves the console, the console interpreter
// performs the bytes; otherwise DOS gets them as they stand.
void output_flush()
{
    if (PendingCount) {
        if (console_takes_output())
            console_write(Pending, PendingCount);
        else
            dos_write(StandardOutput, Pending, PendingCount);
    }
    PendingCount = 0;
}
