// The one writer: every byte the program shows goes through write_text
// to DOS standard output, one Display Output call per byte, or, on a
// console that no ANSI driver serves, to console_write (screen/console.h).
//
// Escapes: backslash + '#' is ESC; backslash, backslash and decimal
// digits is the byte of that value modulo 256; any other backslash is
// written as it stands.
#ifndef ZOLV_SCREEN_WRITER_H
#define ZOLV_SCREEN_WRITER_H

#include "frame/types.h"

void write_text(const char* text);
// ESC [ row ; column H, both numbers in canonical decimal form.
void place_cursor(const char* row, const char* column);
// The same sequence for two numbers.
void place_cursor_at(s32 row, s32 column);
// Reads decimal digits from `position` modulo 65536 and moves `position`
// to the first byte that is not a digit.
u16 digits_to_number(const char*& position);

// The line end of the program's texts: LF, then CR.
extern const char LineEnd[3];

#endif
