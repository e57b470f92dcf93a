#include "text/text_ops.h"

TextVar GeneralText[GeneralTextCount];
const char EmptyText[1] = {0};

__attribute__((noinline)) char fold_letter(u8 c)
{
    return (c >= 'a' && c <= 'z') ? (char)(c - ('a' - 'A')) : (char)c;
}

__attribute__((noinline)) bool same_letter(u8 a, u8 b)
{
    // Two cases of a letter differ in the case bit (20h) alone.
    u8 lower = (u8)(a | 0x20);
    return a == b || ((a ^ b) == 0x20 && lower >= 'a' && lower <= 'z');
}

bool text_equal_nocase(const char* a, const char* b)
{
    // A NUL matches only another NUL, so the shorter text stops the walk and neither is read past
    // its end.
    for (; same_letter(*a, *b); ++a, ++b)
        if (*a == 0)
            return true;
    return false;
}

u32 text_bytes(const char* text)
{
    // Counted in full width: no widening at each step, and all but one
    // of the callers' registers are left alone.
    u32 n = 0;
    while (text[n])
        ++n;
    return n;
}
