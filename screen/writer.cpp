#include "screen/writer.h"

#include "screen/output.h"
#include "text/decimal.h"

const char LineEnd[3] = "\n\r";

void write_text(const char* text)
{
    while (char c = *text++) {
        if (c == '\\') {
            if (*text == '#') {
                ++text;
                c = 0x1B;
            } else if (text[0] == '\\' && is_digit(text[1])) {
                ++text;
                c = (char)digits_value(text);   // modulo 256
            }
        }
        output_byte((u8)c);
    }
}

void place_cursor(const char* row, const char* column)
{
    place_cursor_at(number_from_text(row), number_from_text(column));
}

// The sequence holds no backslash, so it goes out as it stands.
static void output_number(s32 number)
{
    char digits[NumberTextSize];
    number_to_text(number, digits);
    for (const char* p = digits; *p; ++p)
        output_byte((u8)*p);
}

void place_cursor_at(s32 row, s32 column)
{
    output_byte(0x1B);
    output_byte('[');
    output_number(row);
    output_byte(';');
    output_number(column);
    output_byte('H');
}
