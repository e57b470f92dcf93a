// The writer's escapes, place_cursor, SAY and LOCATE.
#include <gtest/gtest.h>

#include "screen/output.h"
#include "screen/writer.h"
#include "text/decimal.h"
#include "tests/host/zolv_run.h"

namespace {

// Each call installs a fresh default machine, and the flush pushes out what the writer still holds
// before the output is read.
std::string written(const char* text)
{
    fake::install(fake::Setup{});
    write_text(text);
    output_flush();
    return fake::output();
}

TEST(WriteText, Escapes)
{
    struct Case { const char* text; std::string bytes; };
    // A decimal code takes every digit that follows and keeps the low 8 bits: 300 - 256 is 44
    // (2Ch), 2727 - 10 * 256 is 167 (A7h), and 65536 gives a NUL. Backslashes with neither a digit
    // nor '#' after them come out as written.
    const Case cases[] = {
        {"\\#", "\x1b"},
        {"\\#[2J", "\x1b[2J"},
        {"\\\\27", "\x1b"},
        {"\\\\65", "A"},
        {"\\\\300", "\x2c"},
        {"\\\\2727", "\xa7"},
        {"\\\\0", std::string(1, '\0')},
        {"\\\\27\\\\91", "\x1b["},
        {"\\\\x", "\\\\x"},
        {"\\x", "\\x"},
        {"end\\", "end\\"},
        {"\\\\\\#", "\\\\\x1b"},
        {"\\\\27[0;", "\x1b[0;"},
        {"\\\\65536", std::string(1, '\0')},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(written(c.text), c.bytes) << c.text;
}

TEST(DigitsValue, StopsAtTheFirstNonDigitAndWraps)
{
    // 2^32 + 1, so the ten digits wrap to 1 and the position stops at the x.
    const char* text = "4294967297x";
    const char* p = text;
    EXPECT_EQ(digits_value(p), 1u);
    EXPECT_EQ(p, text + 10);
    const char* none = "x1";
    p = none;
    EXPECT_EQ(digits_value(p), 0u);
    EXPECT_EQ(p, none);
}

TEST(Locate, WritesCanonicalNumbers)
{
    struct Case { const char* tail; std::string bytes; };
    // Numbers are read modulo 2^32 and printed as signed: 4294967295 becomes -1, and twenty nines
    // leave 1661992959.
    const Case cases[] = {
        {"locate 10 20", "\x1b[10;20H"},
        {"locate 010 +5", "\x1b[10;5H"},
        {"locate 5", "\x1b[5;0H"},
        {"locate", "\x1b[0;0H"},
        {"locate x y", "\x1b[0;0H"},
        {"locate 05 +10 99", "\x1b[5;10H"},
        {"locate \"\" 7x", "\x1b[0;7H"},
        {"locate -2147483648 4294967295", "\x1b[-2147483648;-1H"},
        {"locate 99999999999999999999 -99999999999999999999", "\x1b[1661992959;-1661992959H"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(zolv(c.tail).output, c.bytes) << c.tail;
}

TEST(Say, OptionsBackToBack)
{
    struct Case { const char* tail; std::string bytes; };
    // Arguments are written with nothing between them, and an empty one ends the output, so b is
    // never reached.
    const Case cases[] = {
        {"say Hello World", "HelloWorld"},
        {"say Hello, World", "HelloWorld"},
        {"say \"Hello World\"", "Hello World"},
        {"say \"a b\" c", "a bc"},
        {"say a \"\" b", "a"},
        {"say", ""},
        {"say \\#[2J", "\x1b[2J"},
        {"say done\\\\13\\\\10", "done\r\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(zolv(c.tail).output, c.bytes) << c.tail;
}

TEST(Say, LongestArgument)
{
    // "say " and 122 letters make 126 characters, which with the closing CR fill the 127 bytes of
    // a DOS command tail.
    std::string word(122, 'w');
    EXPECT_EQ(zolv("say " + word).output, word);
}

}  // namespace
