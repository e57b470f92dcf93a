// Copies between segments, built on the service layer's byte accessors,
// so the real-mode program and the fake machine share one copy of each.
#include "frame/dos_services.h"

void far_copy(u16 to_segment, u16 to_offset, u16 from_segment,
              u16 from_offset, u16 count)
{
    while (count--)
        far_write8(to_segment, to_offset++, far_read8(from_segment, from_offset++));
}

void near_to_far(u16 to_segment, u16 to_offset, const void* from, u16 count)
{
    const u8* p = (const u8*)from;
    while (count--)
        far_write8(to_segment, to_offset++, *p++);
}
