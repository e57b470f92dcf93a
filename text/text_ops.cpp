#include "text/text_ops.h"

TextVar ScratchText;
TextVar WorkText[2];
TextVar GeneralText[GeneralTextCount];
const char EmptyText[1] = {0};

char fold_letter(char c)
{
    return (c >= 'a' && c <= 'z') ? (char)(c - ('a' - 'A')) : c;
}

// Copies from `source` into `destination` starting at `at`, stopping at
// the source's NUL or at the last byte of the TextVar.
static void copy_from(const char* source, TextVar& destination, u16 at)
{
    while (*source && at < TextCapacity - 1)
        destination.c[at++] = *source++;
    destination.c[at] = 0;
}

void text_copy(const char* source, TextVar& destination)
{
    copy_from(source, destination, 0);
}

void text_append(const char* source, TextVar& destination)
{
    u16 end = 0;
    while (end < TextCapacity - 1 && destination.c[end])
        ++end;
    copy_from(source, destination, end);
}

bool text_equal_nocase(const char* a, const char* b)
{
    for (; fold_letter(*a) == fold_letter(*b); ++a, ++b)
        if (*a == 0)
            return true;
    return false;
}

void text_upper(TextVar& text)
{
    for (u16 i = 0; i < TextCapacity && text.c[i]; ++i)
        text.c[i] = fold_letter(text.c[i]);
}

u16 text_length(const char* text)
{
    u16 n = 0;
    while (text[n] && text[n] != '\r')
        ++n;
    return n;
}

u16 text_bytes(const char* text)
{
    u16 n = 0;
    while (text[n])
        ++n;
    return n;
}
