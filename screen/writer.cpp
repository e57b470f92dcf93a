#include "screen/writer.h"

#include "frame/dos_services.h"
#include "screen/console.h"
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

// Resolved bytes go to the console interpreter where it takes the
// output, otherwise to DOS, one Display Output call each.
static void send(const u8* bytes, u16 count)
{
    if (console_takes_output()) {
        console_write(bytes, count);
        return;
    }
    while (count--)
        dos_display_output(*bytes++);
}

void write_text(const char* text)
{
    u8 chunk[32];
    u16 held = 0;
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
        chunk[held++] = (u8)c;
        if (held == sizeof chunk) {
            send(chunk, held);
            held = 0;
        }
    }
    if (held)
        send(chunk, held);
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
