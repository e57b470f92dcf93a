// The one writer: every byte the program shows goes through write_text
// to standard output (screen/output.h), which hands it to DOS or, on a
// console that no ANSI driver serves, to console_write (screen/console.h).
//
// Escapes: backslash + '#' is ESC; backslash, backslash and decimal
// digits is the byte of that value modulo 256; any other backslash is
// written as it stands.
#ifndef ZOLV_SCREEN_WRITER_H
#define ZOLV_SCREEN_WRITER_H

#include "floor/types.h"
#include "screen/output.h"

void write_text(const char* text);

// True for a text that holds no backslash, which write_text would write
// as it stands: such a literal may go to output_bytes in one piece.
constexpr bool is_plain_text(const char* text)
{
    while (*text)
        if (*text++ == '\\')
            return false;
    return true;
}
// A plain literal, its bytes straight to the output.
template <u16 Size>
inline void write_plain(const char (&text)[Size])
{
    output_bytes(text, Size - 1);
}
// ESC [ row ; column H, both numbers in canonical decimal form.
void place_cursor(const char* row, const char* column);
// The same sequence for two numbers.
void place_cursor_at(s32 row, s32 column);

#endif
