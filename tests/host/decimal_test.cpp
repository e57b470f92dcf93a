// Decimal numbers in text: reading, writing, arithmetic and comparisons.
#include <gtest/gtest.h>

#include <cstring>

#include "text/decimal.h"

namespace {

// The copy has no length check, so s and its NUL must fit in the array c.
TextVar text(const char* s)
{
    TextVar t;
    std::strcpy(t.c, s);
    return t;
}

// Reading takes at most one sign, then digits up to the first other character; with no digit
// there, as in " 12" or "--5", the value is 0. Values wrap modulo 2^32: 5000000000 - 4294967296 =
// 705032704.
TEST(NumberFromText, ReadsSignDigitsAndWraps)
{
    struct Case { const char* text; s32 value; };
    const Case cases[] = {
        {"", 0}, {"-", 0}, {"+", 0}, {"+42", 42}, {"-42", -42},
        {"007", 7}, {"-0", 0}, {"12abc", 12}, {"3.7", 3}, {"1e3", 1},
        {" 12", 0}, {"--5", 0}, {"+-5", 0}, {"-+5", 0},
        {"2147483647", 2147483647}, {"2147483648", -2147483647 - 1},
        {"-2147483648", -2147483647 - 1}, {"4294967295", -1},
        {"4294967296", 0}, {"5000000000", 705032704},
    };
    for (const Case& c : cases)
        EXPECT_EQ(number_from_text(c.text), c.value) << "'" << c.text << "'";
}

TEST(NumberToText, WritesCanonicalForm)
{
    struct Case { s32 value; const char* text; };
    const Case cases[] = {
        {0, "0"}, {10, "10"}, {-10, "-10"}, {1000000000, "1000000000"},
        {2147483647, "2147483647"}, {-2147483647 - 1, "-2147483648"},
    };
    for (const Case& c : cases) {
        // The longest text, "-2147483648", needs 11 characters and a NUL, so the buffer must hold
        // at least 12.
        char out[NumberTextSize];
        number_to_text(c.value, out);
        EXPECT_STREQ(out, c.text);
    }
    char out[NumberTextSize];
    // The same 32 bits read as an s32 are -1, so this value needs the unsigned writer.
    unsigned_to_text(4294967295u, out);
    EXPECT_STREQ(out, "4294967295");
}

TEST(TextArithmetic, SecondTextReceivesTheResult)
{
    using Op = void (*)(const char*, TextVar&);
    struct Case { Op op; const char* first; const char* before; const char* after; };
    // The second text is the left operand: "3" and "10" under text_sub give 10 - 3 = 7. Products
    // wrap: 2 * 2000000000 = 4000000000, less 4294967296, is -294967296. Division truncates toward
    // zero and the remainder takes the dividend's sign. A zero divisor gives quotient -1, or 1 for
    // a negative dividend, and remainder 0.
    const Case cases[] = {
        {text_add, "3", "10", "13"}, {text_sub, "3", "10", "7"},
        {text_sub, "10", "3", "-7"}, {text_add, "1", "2147483647", "-2147483648"},
        {text_add, "1", "abc", "1"}, {text_mul, "2", "2000000000", "-294967296"},
        {text_mul, "100000", "100000", "1410065408"}, {text_mul, "65536", "65536", "0"},
        {text_div, "3", "10", "3"}, {text_div, "3", "-10", "-3"},
        {text_div, "-3", "10", "-3"}, {text_div, "-3", "-10", "3"},
        {text_mod, "3", "10", "1"}, {text_mod, "3", "-10", "-1"},
        {text_mod, "-3", "10", "1"}, {text_mod, "-3", "-10", "-1"},
        {text_div, "0", "10", "-1"}, {text_div, "0", "-10", "1"},
        {text_div, "0", "0", "-1"}, {text_mod, "0", "10", "0"},
        {text_mod, "0", "-10", "0"}, {text_div, "-1", "-2147483648", "-2147483648"},
        {text_mod, "-1", "-2147483648", "0"},
        {text_div, "1", "2147483647", "2147483647"},
        {text_div, "7", "-2147483648", "-306783378"},
        {text_mod, "7", "-2147483648", "-2"},
    };
    for (const Case& c : cases) {
        // The operation overwrites its second text, so each case starts from a new copy.
        TextVar second = text(c.before);
        c.op(c.first, second);
        EXPECT_STREQ(second.c, c.after) << c.before << " with " << c.first;
    }
}

TEST(TextArithmetic, SameTextAsBothOperands)
{
    TextVar t = text("21");
    // Both parameters refer to the same characters, so both numbers must be read before the result
    // is written.
    text_add(t.c, t);
    EXPECT_STREQ(t.c, "42");
}

TEST(TextAbs, NegativesTurnPositiveExceptTheSmallest)
{
    struct Case { const char* before; const char* after; };
    // Even a text without a minus sign is rewritten as a number, so "x" becomes "0". Negating
    // -2147483648 wraps back to itself.
    const Case cases[] = {{"-5", "5"}, {"-007", "7"}, {"x", "0"},
                          {"-2147483648", "-2147483648"}, {"12", "12"}};
    for (const Case& c : cases) {
        TextVar t = text(c.before);
        text_abs(t);
        EXPECT_STREQ(t.c, c.after);
    }
}

TEST(Comparisons, DecideByTheWrappedDifference)
{
    using Op = bool (*)(const char*, const char*);
    struct Case { Op op; const char* first; const char* second; bool holds; };
    // The second number is tested against the first: num_gt holds for "25", "26" because 26 - 25
    // is positive. For "-1", "2147483647" the difference 2147483648 wraps to -2147483648, so
    // num_lt holds instead of num_gt.
    const Case cases[] = {
        {num_gt, "25", "26", true}, {num_gt, "25", "25", false},
        {num_lt, "-1000000000", "-1000000001", true},
        {num_lt, "-1000000000", "-1000000000", false},
        {num_gt, "-1", "2147483647", false}, {num_lt, "-1", "2147483647", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.op(c.first, c.second), c.holds) << c.first << " vs " << c.second;
    }
}

}  // namespace
