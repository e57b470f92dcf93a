// Fixed-width types and the text buffer shared by the whole program.
// The same header serves the real-mode build (freestanding, no libc) and
// the host build, so it defines its own integer names.
#ifndef ZOLV_FLOOR_TYPES_H
#define ZOLV_FLOOR_TYPES_H

typedef unsigned char u8;
typedef unsigned short u16;
typedef unsigned int u32;
typedef signed int s32;

static_assert(sizeof(u8) == 1 && sizeof(u16) == 2 && sizeof(u32) == 4,
              "integer widths");

// One NUL-terminated text of at most 127 characters.
enum { TextCapacity = 128 };
struct TextVar {
    char c[TextCapacity];
};

// A real-mode far address: offset first, as it is stored in memory.
struct FarAddress {
    u16 offset;
    u16 segment;
};

#endif
