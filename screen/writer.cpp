#include "screen/writer.h"

#include "screen/output.h"
#include "text/decimal.h"

void write_text(const char* text)
{
    while (char c = *text++) {
        if (c == '\\') {
            if (*text == '#') {
                ++text;
                c = 0x1B;
            } else if (text[0] == '\\' && is_digit(text[1])) {
                const char* digits = text + 1;
                c = (char)digits_value(digits);     // modulo 256
                text = digits;
            }
        }
        output_byte((u8)c);
    }
}

void place_cursor(const char* row, const char* column)
{
    place_cursor_at(number_from_text(row), number_from_text(column));
}

void place_cursor_at(s32 row, s32 column)
{
    // On a console without a driver the cursor is placed directly, as
    // the interpreter would place it after reading the sequence, which
    // keeps a number modulo 256: BOX spends most of its time there in
    // composing and reading sequences. A minus sign is no parameter:
    // such a sequence goes the long way.
    if (row >= 0 && column >= 0 && output_place_cursor((u8)row, (u8)column))
        return;
    // Composed whole, then written in one piece: it holds no backslash,
    // so the writer would pass it on as it stands. ESC [, two canonical
    // numbers of up to 11 characters, ';', 'H' and the NUL that
    // number_to_text writes.
    char sequence[2 + 2 * (NumberTextSize - 1) + 3];
    char* p = sequence;
    *p++ = 0x1B;
    *p++ = '[';
    p = number_to_text(row, p);
    *p++ = ';';
    p = number_to_text(column, p);
    *p++ = 'H';
    output_bytes(sequence, (u32)(p - sequence));
}
