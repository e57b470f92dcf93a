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

// Digits from the last, by the 386's division, into the end of a small
// buffer; then copied to the front of the destination.
void unsigned_to_text(u32 value, char* destination)
{
    char digits[10];
    char* first = digits + sizeof digits;
    do {
        *--first = (char)('0' + value % 10);
        value /= 10;
    } while (value);
    while (first != digits + sizeof digits)
        *destination++ = *first++;
    *destination = 0;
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

enum Operation { Add, Sub, Mul, Div, Mod };

static void arithmetic(Operation operation, const char* first, TextVar& second)
{
    u32 a = (u32)number_from_text(first);
    u32 b = (u32)number_from_text(second.c);
    u32 r;
    switch (operation) {
    case Add: r = b + a; break;
    case Sub: r = b - a; break;
    case Mul: r = b * a; break;
    case Div: r = number_divide(b, a).quotient; break;
    default: r = number_divide(b, a).remainder; break;
    }
    number_to_text((s32)r, second.c);
}

void text_add(const char* first, TextVar& second) { arithmetic(Add, first, second); }
void text_sub(const char* first, TextVar& second) { arithmetic(Sub, first, second); }
void text_mul(const char* first, TextVar& second) { arithmetic(Mul, first, second); }
void text_div(const char* first, TextVar& second) { arithmetic(Div, first, second); }
void text_mod(const char* first, TextVar& second) { arithmetic(Mod, first, second); }

void text_abs(TextVar& text)
{
    u32 v = (u32)number_from_text(text.c);
    if ((s32)v < 0)
        v = 0u - v;
    number_to_text((s32)v, text.c);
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
