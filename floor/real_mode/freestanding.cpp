// The few library functions that the compiler may call by itself (for
// structure copies and clears) in a program without a C library.
#include "floor/types.h"

extern "C" {

void* memcpy(void* to, const void* from, u32 count)
{
    u8* d = (u8*)to;
    const u8* s = (const u8*)from;
    while (count--)
        *d++ = *s++;
    return to;
}

void* memmove(void* to, const void* from, u32 count)
{
    u8* d = (u8*)to;
    const u8* s = (const u8*)from;
    if (d < s) {
        while (count--)
            *d++ = *s++;
    } else {
        while (count--)
            d[count] = s[count];
    }
    return to;
}

void* memset(void* to, int value, u32 count)
{
    u8* d = (u8*)to;
    while (count--)
        *d++ = (u8)value;
    return to;
}

int memcmp(const void* a, const void* b, u32 count)
{
    const u8* x = (const u8*)a;
    const u8* y = (const u8*)b;
    for (; count; --count, ++x, ++y)
        if (*x != *y)
            return *x - *y;
    return 0;
}

}
