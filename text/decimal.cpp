#include "text/decimal.h"

#include "text/status_word.h"

s32 number_from_text(const char* text)
{
    bool negative = false;
    if (*text == '-') {
        negative = true;
        ++text;
    } else if (*text == '+') {
        ++text;
    }
    u32 value = 0;
    while (*text >= '0' && *text <= '9')
        value = value * 10 + (u32)(*text++ - '0');
    return (s32)(negative ? 0u - value : value);
}

// Powers of ten for the conversion, which subtracts instead of dividing.
static const u32 Powers[10] = {1000000000, 100000000, 10000000, 1000000,
                               100000,     10000,     1000,     100,
                               10,         1};

void unsigned_to_text(u32 value, char* destination)
{
    bool started = false;
    for (u16 i = 0; i < 10; ++i) {
        char digit = '0';
        while (value >= Powers[i]) {
            value -= Powers[i];
            ++digit;
        }
        if (digit != '0' || started || i == 9) {
            *destination++ = digit;
            started = true;
        }
    }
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
    u32 shifted = divisor_negative ? 0u - divisor : divisor;
    u32 quotient = 0xFFFFFFFFu;
    if (shifted == 0) {
        remainder = 0;
    } else {
        u16 shifts = 0;
        while (!(shifted & 0x80000000u)) {
            shifted <<= 1;
            ++shifts;
        }
        quotient = 0;
        for (u16 i = 0; i <= shifts; ++i) {
            quotient <<= 1;
            if (shifted <= remainder) {
                remainder -= shifted;
                quotient |= 1;
            }
            shifted >>= 1;
        }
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

void num_gt(const char* first, const char* second)
{
    StatusWord = difference(first, second) > 0;
}

void num_lt(const char* first, const char* second)
{
    StatusWord = difference(first, second) < 0;
}
