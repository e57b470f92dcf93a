#include "text/decimal.h"

s32 number_from_text(const char* text)
{
    const u32 value = digits_at(text + (*text == '-' || *text == '+')).value;
    return (s32)(*text == '-' ? 0u - value : value);
}

Digits digits_at(const char* text)
{
    u32 value = 0;
    // Only the ten digits give 0 to 9: a byte below '0' wraps above 9.
    for (u8 digit; (digit = (u8)(*text - '0')) <= 9; ++text)
        value = value * 10 + digit;
    return {value, text};
}

Digits digits_bounded(const char* text)
{
    while (*text == '0')
        ++text;
    Digits digits = digits_at(text);
    if (digits.end - text > 5)
        digits.value = DigitsBeyond;
    return digits;
}

// The digits before the last first, by the 386's division; returns the
// end of what it wrote. At most ten levels deep.
static char* put_digits(u32 value, char* to)
{
    u32 rest = value / 10;
    char digit = (char)('0' + value % 10);
    if (rest)
        to = put_digits(rest, to);
    *to = digit;
    return to + 1;
}

char* unsigned_to_text(u32 value, char* destination)
{
    char* end = put_digits(value, destination);
    *end = 0;
    return end;
}

char* number_to_text(s32 number, char* destination)
{
    u32 value = (u32)number;
    if (number < 0) {
        *destination++ = '-';
        value = 0u - value;
    }
    return unsigned_to_text(value, destination);
}

// Out of line: CALC's quotient and remainder share one copy.
__attribute__((noinline)) Division number_divide(u32 dividend, u32 divisor)
{
    // The 386's signed division truncates toward zero and gives the
    // remainder the dividend's sign. It traps by 0 and for -2^31 / -1,
    // so those are answered here: by 0 the quotient is -1 (1 for a
    // negative dividend), by -1 it is the negated dividend, wrapping;
    // the remainder is 0 in both.
    s32 a = (s32)dividend;
    s32 b = (s32)divisor;
    if (b != 0 && b != -1)
        return Division{(u32)(a / b), (u32)(a % b)};
    // Negated: the dividend by -1; by 0 its sign as -1 or 1 (a negative
    // number shifted right keeps its sign bits).
    return Division{0u - (u32)(b ? a : (a >> 31) | 1), 0};
}

u32 number_calculate(Operation operation, u32 left, u32 right)
{
    switch (operation) {
    case Add: return left + right;
    case Sub: return left - right;
    case Mul: return left * right;
    case Div: return number_divide(left, right).quotient;
    case Mod: return number_divide(left, right).remainder;
    default: return (s32)left < 0 ? 0u - left : left;
    }
}

void text_calculate(Operation operation, const char* first, TextVar& second)
{
    u32 right = (u32)number_from_text(first);
    u32 left = (u32)number_from_text(second.c);
    number_to_text((s32)number_calculate(operation, left, right), second.c);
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
