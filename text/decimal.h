// Signed 32-bit numbers held as decimal text. Everything wraps modulo
// 2^32. In the two-operand operations the second text holds the
// left-hand value and, for the arithmetic, receives the result.
#ifndef ZOLV_TEXT_DECIMAL_H
#define ZOLV_TEXT_DECIMAL_H

#include "floor/types.h"

// Longest canonical text: "-2147483648" and its NUL.
enum { NumberTextSize = 12 };

s32 number_from_text(const char* text);
// The decimal digits at `text`, modulo 2^32 (so modulo 256 or 65536 in
// their low bits), and the first byte that is not a digit. No digit
// reads as 0.
struct Digits {
    u32 value;
    const char* end;
};
Digits digits_at(const char* text);
// The same for a count checked against a limit below 100,000: a number
// of more than five digits (leading zeros aside) reads as DigitsBeyond,
// so that one past 2^32 is not taken for the small number it wraps to.
enum : u32 { DigitsBeyond = 100000 };
Digits digits_bounded(const char* text);
// The same value, moving `position` to the end of the digits.
inline u32 digits_value(const char*& position)
{
    const Digits digits = digits_at(position);
    position = digits.end;
    return digits.value;
}
inline bool is_digit(char c) { return c >= '0' && c <= '9'; }
// Both write the digits and a NUL, and return where the NUL is.
char* number_to_text(s32 number, char* destination);
// The same digits for an unsigned number (free space, file totals).
char* unsigned_to_text(u32 number, char* destination);

// CALC's operations, in the order of its operator symbols. Abs takes the
// magnitude of the second text and ignores the first.
enum Operation { Add, Sub, Mul, Div, Mod, Abs };
// `left` operation `right`, wrapping; Abs ignores `right`.
u32 number_calculate(Operation operation, u32 left, u32 right);
void text_calculate(Operation operation, const char* first, TextVar& second);
inline void text_add(const char* first, TextVar& second) { text_calculate(Add, first, second); }
inline void text_sub(const char* first, TextVar& second) { text_calculate(Sub, first, second); }
inline void text_mul(const char* first, TextVar& second) { text_calculate(Mul, first, second); }
inline void text_div(const char* first, TextVar& second) { text_calculate(Div, first, second); }
inline void text_mod(const char* first, TextVar& second) { text_calculate(Mod, first, second); }
inline void text_abs(TextVar& text) { text_calculate(Abs, text.c, text); }

// True when second > first (second < first), by the sign of the wrapped
// difference.
bool num_gt(const char* first, const char* second);
bool num_lt(const char* first, const char* second);
// The wrapped difference value - limit, read as signed: above 0 when
// num_gt would hold for the two numbers, below 0 when num_lt would.
s32 wrapped_difference(u32 value, u32 limit);

struct Division {
    u32 quotient;
    u32 remainder;
};
Division number_divide(u32 dividend, u32 divisor);

#endif
