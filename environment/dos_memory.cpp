#include "environment/dos_memory.h"

bool BlockHeader::named(const char* name) const
{
    u16 i = 0;
    for (; *name; ++i, ++name)
        if (far_read8(segment, (u16)(8 + i)) != (u8)*name)
            return false;
    return i == 8 || far_read8(segment, (u16)(8 + i)) == 0;
}

u16 EnvironmentBlock::next_entry(u16 entry) const
{
    entry = far_find(segment, entry, (u16)(size - entry), 0);
    return entry < size ? (u16)(entry + 1) : size;
}

