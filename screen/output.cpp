#include "screen/output.h"

#include "frame/dos_services.h"

namespace {

enum : u16 { StandardOutput = 1, OutputCapacity = 512 };

// The bytes not yet handed to DOS. 512 hold any frame BOX draws; the
// usage screen takes two writes.
u8 Pending[OutputCapacity];
u16 PendingCount;

}  // namespace

void output_byte(u8 c)
{
    if (PendingCount == OutputCapacity)
        output_flush();
    Pending[PendingCount++] = c;
}

void output_flush()
{
    if (PendingCount)
        dos_write(StandardOutput, Pending, PendingCount);
    PendingCount = 0;
}
