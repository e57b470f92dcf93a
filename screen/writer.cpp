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

// Composed whole, then written in one piece: it holds no backslash, so
// the writer would pass it on as it stands.
void place_cursor_at(s32 row, s32 column)
{
    // ESC [, two canonical numbers of up to 11 characters, ';', 'H' and
    // the NUL that number_to_text writes.
    char sequence[2 + 2 * (NumberTextSize - 1) + 3];
    char* p = sequence;
    *p++ = 0x1B;
    *p++ = '[';
    p = number_to_text(row, p);
    *p++ = ';';
    p = number_to_text(column, p);
    *p++ = 'H';
    output_bytes(sequence, (u16)(p - sequence));
}
