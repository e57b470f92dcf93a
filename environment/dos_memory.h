// Typed views of the DOS structures that the environment store reads:
// a program segment prefix, a memory control block header and an
// environment block. Each view holds a segment; the fields are reached
// through the far accessors of the service layer.
#ifndef ZOLV_ENVIRONMENT_DOS_MEMORY_H
#define ZOLV_ENVIRONMENT_DOS_MEMORY_H

#include "floor/dos_services.h"

struct ProgramPrefix {
    u16 segment;
    u16 parent() const { return far_read16(segment, 0x16); }       // 16h
    u16 environment() const { return far_read16(segment, 0x2C); }  // 2Ch
};

// The paragraph just before every DOS memory block.
struct BlockHeader {
    u16 segment;
    u8 signature() const { return far_read8(segment, 0); }   // 'M' or 'Z'
    u16 owner() const { return far_read16(segment, 1); }        // 01h
    u16 paragraphs() const { return far_read16(segment, 3); }  // 03h
    // The block's size in bytes, held to 16 bits (an environment block
    // has at most 32 KB).
    u16 bytes() const;
    bool valid() const
    {
        u8 s = signature();
        return s == 'M' || s == 'Z';
    }
    // The header of the block that follows this one.
    BlockHeader next() const { return BlockHeader{(u16)(segment + paragraphs() + 1)}; }
    u16 data_segment() const { return (u16)(segment + 1); }
    // The program name that DOS 4 and later keep at 08h, 8 bytes, a
    // shorter one ended by NUL: `name` is compared with its NUL.
    bool named(const char (&name)[8]) const;
};

inline BlockHeader header_of(u16 data_segment)
{
    return BlockHeader{(u16)(data_segment - 1)};
}

// NAME=value entries, each ended by NUL, then a NUL terminator. Every
// walk stops at `size`, so a block without a terminator is never read
// or written past its end.
struct EnvironmentBlock {
    u16 segment;
    u16 size;   // bytes

};

// Offset just past the NUL of the entry that starts at `entry`. The
// block comes by value, in one register.
u16 next_entry(EnvironmentBlock block, u16 entry);

#endif
