#include "text/decimal.h"

s32 number_from_text(const char* text)
{
    bool negative = false;
    if (*text == '-') {
        negative = true;
        ++text;
    } else if (*text == '+') {
        ++text;
    }
    u32 value = digits_value(text);
    return (s32)(negative ? 0u - value : value);
}

u32 digits_value(const char*& position)
{
    u32 value = 0;
    while (is_digit(*position))
        value = value * 10 + (u32)(*position++ - '0');
    return value;
}

// The digits are counted first, then written from the last, by the
// 386's division.
void unsigned_to_text(u32 value, char* destination)
{
    u16 length = 1;
    for (u32 rest = value; rest >= 10; rest /= 10)
        ++length;
    destination[length] = 0;
    do {
        destination[--length] = (char)('0' + value % 10);
        value /= 10;
    } while (length);
}

void number_to_text(s32 number, char* destination)
{
    u32 value = (u32)number;
    if (number < 0) {
        *destination++ = '-';
        value = 0u - value;
    }
    unsigned_to_text(value, destination);
}

Division number_divide(u32 dividend, u32 divisor)
{
    bool dividend_negative = (s32)dividend < 0;
    bool divisor_negative = (s32)divisor < 0;
    u32 remainder = dividend_negative ? 0u - dividend : dividend;
    u32 magnitude = divisor_negative ? 0u - divisor : divisor;
    // Division of the magnitudes, by the 386's unsigned division; by 0
    // the quotient is all ones and the remainder 0, with no trap.
    u32 quotient = 0xFFFFFFFFu;
    if (magnitude == 0) {
        remainder = 0;
    } else {
        quotient = remainder / magnitude;
        remainder %= magnitude;
    }
    if (dividend_negative != divisor_negative)
        quotient = 0u - quotient;
    if (dividend_negative)
        remainder = 0u - remainder;
    Division result = {quotient, remainder};
    return result;
}

void text_calculate(Operation operation, const char* first, TextVar& second)
{
    u32 a = (u32)number_from_text(first);
    u32 b = (u32)number_from_text(second.c);
    u32 r;
    switch (operation) {
    case Add: r = b + a; break;
    case Sub: r = b - a; break;
    case Mul: r = b * a; break;
    case Div: r = number_divide(b, a).quotient; break;
    case Mod: r = number_divide(b, a).remainder; break;
    default: r = (s32)b < 0 ? 0u - b : b; break;
    }
    number_to_text((s32)r, second.c);
}

s32 wrapped_difference(u32 value, u32 limit)
{
    return (s32)(value - limit);
}

static s32 difference(const char* first, const char* second)
{
    return wrapped_difference((u32)number_from_text(second), (u32)number_from_text(first));
}

bool num_gt(const char* first, const char* second)
{
    return difference(first, second) > 0;
}

bool num_lt(const char* first, const char* second)
{
    return difference(first, second) < 0;
}
