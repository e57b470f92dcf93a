#include "status/expanded_memory.h"

#include "frame/dos_services.h"

enum {
    NoManager = 0x80,
    DeviceNameOffset = 0x0A,   // in the driver's header, at offset 0
    PageBytes = 16384,
};

static const char ManagerName[8] = {'E', 'M', 'M', 'X', 'X', 'X', 'X', '0'};

u16 ems_status()
{
    FarAddress vector = dos_get_vector(0x67);
    u16 i = 0;
    while (i < sizeof ManagerName &&
           far_read8(vector.segment, (u16)(DeviceNameOffset + i)) == (u8)ManagerName[i])
        ++i;
    return i == sizeof ManagerName ? ems_get_status() : (u16)NoManager;
}

u32 ems_free_bytes()
{
    u32 bytes = 0;
    u16 pages;
    if (ems_status() == 0 && ems_page_counts(&pages) == 0)
        bytes = (u32)pages * PageBytes;
    return bytes;
}
