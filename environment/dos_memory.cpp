#include "environment/dos_memory.h"

bool BlockHeader::named(const char (&name)[8]) const
{
    return far_equal(segment, 8, name, 8);
}

__attribute__((noinline)) u16 BlockHeader::bytes() const
{
    u16 n = paragraphs();
    // 0x1000 paragraphs times 16 would wrap to 0.
    return n >= 0x1000 ? (u16)0xFFFF : (u16)(n * 16);
}

u16 next_entry(EnvironmentBlock block, u16 entry)
{
    entry = far_find(block.segment, entry, (u16)(block.size - entry), 0);
    return entry < block.size ? (u16)(entry + 1) : block.size;
}

