#include "status/expanded_memory.h"

#include "floor/dos_services.h"

enum {
    NoManager = 0x80,
    DeviceNameOffset = 0x0A,   // in the driver's header, at offset 0
    PageBytes = 16384,
};

static const char ManagerName[8] = {'E', 'M', 'M', 'X', 'X', 'X', 'X', '0'};

u8 ems_status()
{
    FarAddress vector = dos_get_vector(0x67);
    if (!far_equal(vector.segment, DeviceNameOffset, ManagerName, sizeof ManagerName))
        return NoManager;
    return ems_get_status();
}

u32 ems_free_bytes()
{
    u32 bytes = 0;
    u16 pages;
    // Short-circuiting leaves pages unread unless both statuses are 0; 4 pages give 65536.
    if (ems_status() == 0 && ems_page_counts(&pages) == 0)
        bytes = (u32)pages * PageBytes;
    return bytes;
}
