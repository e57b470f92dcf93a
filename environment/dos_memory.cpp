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
    while (entry < size && far_read8(segment, entry))
        ++entry;
    return entry < size ? (u16)(entry + 1) : size;
}

u16 EnvironmentBlock::end() const
{
    u16 at = 0;
    while (at < size && far_read8(segment, at))
        at = next_entry(at);
    return at;
}

void EnvironmentBlock::remove(u16 entry) const
{
    u16 next = next_entry(entry);
    u16 stop = end();
    if (stop < size)
        ++stop;   // the terminator moves too
    far_copy(segment, entry, segment, next, (u16)(stop - next));
}

void EnvironmentBlock::append(u16 at, const char* text, u16 length) const
{
    near_to_far(segment, at, text, length);
    far_write8(segment, (u16)(at + length), 0);
    far_write8(segment, (u16)(at + length + 1), 0);
}
