#include "screen/writer.h"

#include "screen/output.h"
#include "text/decimal.h"
#include "text/text_ops.h"

const char LineEnd[3] = "\n\r";

static bool is_digit(char c)
{
    return c >= '0' && c <= '9';
}

u16 digits_to_number(const char*& position)
{
    u16 value = 0;
    while (is_digit(*position))
        value = (u16)(value * 10 + (*position++ - '0'));
    return value;
}

void write_text(const char* text)
{
    while (char c = *text++) {
        if (c == '\\') {
            if (*text == '#') {
                ++text;
                c = 0x1B;
            } else if (text[0] == '\\' && is_digit(text[1])) {
                ++text;
                c = (char)digits_to_number(text);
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
    // ESC [ and two canonical numbers of up to 11 characters, ';', 'H'
    // and the NUL: the longest forms always fit.
    char sequence[2 + 2 * (NumberTextSize - 1) + 3];
    char* p = sequence;
    *p++ = 0x1B;
    *p++ = '[';
    number_to_text(row, p);
    p += text_bytes(p);
    *p++ = ';';
    number_to_text(column, p);
    p += text_bytes(p);
    *p++ = 'H';
    *p = 0;
    write_text(sequence);
}
