// GETKEY, GETSTRING and HOLD on the fake keyboard, console and clock.
#include <gtest/gtest.h>

#include "tests/host/zolv_run.h"

namespace {

fake::Setup typing(const std::string& keys)
{
    fake::Setup s;
    s.shell_environment = {"COMSPEC=C:\\COMMAND.COM", "KEY=old", "NAME=old"};
    s.keys = keys;
    return s;
}

// Every kind of key and the value it leaves in KEY; "(absent)" means the
// variable was removed. The key itself is never shown.
TEST(GetKey, ValueForEveryKindOfKey)
{
    struct Case { std::string keys; std::string value; };
    const Case cases[] = {
        {"y", "Y "}, {"Y", "Y "}, {"7", "7 "}, {"a", "A "}, {"z", "Z "},
        {"`", "` "}, {"{", "{ "}, {"@", "@ "}, {"=", "= "}, {" ", "  "},
        {"\x01", "\x01 "}, {"\x1b", "\x1b "}, {"\x0c", "\x0c "},
        {"\xe1", "\xe1 "}, {"\x84", "\x84 "}, {"\xff", "\xff "},
        {"\r", " "},                                   // Enter
        {"\n", "(absent)"},                            // Ctrl+J
        {std::string("\0;", 2), "(absent)"},           // F1
        {std::string("\0H", 2), "(absent)"},           // cursor up
        {std::string("\0\x1e", 2), "(absent)"},        // Alt+A
        {std::string("\0\0", 2), "(absent)"},          // no scan code
    };
    for (const Case& c : cases) {
        fake::Result r = zolv("GETKEY", typing(c.keys));
        SCOPED_TRACE(testing::PrintToString(c.keys));
        EXPECT_EQ(value_of(r.shell_environment, "KEY"), c.value);
        EXPECT_EQ(r.output, "");
        EXPECT_EQ(r.keys_read, c.keys.size());
        EXPECT_FALSE(r.keyboard_overrun);
    }
}

TEST(GetKey, NamedVariableAndOnlyOneKeyRead)
{
    fake::Result r = zolv("getkey answer Continue (Y/N)?", typing("yn"));
    EXPECT_EQ(r.output, "Continue (Y/N)? ");
    EXPECT_EQ(value_of(r.shell_environment, "ANSWER"), "Y ");
    EXPECT_EQ(value_of(r.shell_environment, "KEY"), "old");
    EXPECT_EQ(r.keys_read, 1u);

    // An empty first option falls back to KEY; the message still follows.
    r = zolv("GETKEY \"\" Press a key", typing("q"));
    EXPECT_EQ(r.output, "Press a key ");
    EXPECT_EQ(value_of(r.shell_environment, "KEY"), "Q ");
}

// Output is collected before it reaches DOS: each prompt must have
// reached it before the keyboard is first asked, and GETSTRING's line
// end must follow DOS's echo of the line (text, key prompt, text).
TEST(Prompt, ReachesDosBeforeTheKeyboardIsAsked)
{
    struct Case { std::string tail; std::string keys; std::string prompt; std::string after; };
    const Case cases[] = {
        {"GETKEY k Press a key", "x", "Press a key ", ""},
        {"GETSTRING s Your name:", "Ada\r", "Your name: ", "Ada\r\n"},
        {"HOLD 1 Wait", "", "Wait ", ""},
        {"HOLD 1 Wait", "k", "Wait ", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tail);
        fake::Result r = zolv(c.tail, typing(c.keys));
        EXPECT_EQ(r.output, c.prompt + c.after);
        ASSERT_FALSE(r.output_at_keyboard.empty());
        EXPECT_EQ(r.output_at_keyboard[0], c.prompt.size());
    }
}

// The prompt is the same piece for the three actions: each word through
// the writer's escapes, then one blank; up to the first empty option.
TEST(Prompt, WordsEscapesAndQuotes)
{
    struct Case { std::string options; std::string shown; };
    const Case cases[] = {
        {"", ""},
        {"Continue (Y/N)?", "Continue (Y/N)? "},
        {"\"Your  name:\"", "Your  name: "},
        {"'a \"b\"' c", "a \"b\" c "},
        {"a,b;c\td", "a b c d "},
        {"\\\\7 Ready", "\x07 Ready "},
        {"\\#[1mBold\\#[0m", "\x1b[1mBold\x1b[0m "},
        {"a \"\" b", "a "},
        {"back\\slash", "back\\slash "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        EXPECT_EQ(zolv("GETKEY k " + c.options, typing("x")).output, c.shown);
        EXPECT_EQ(zolv("GETSTRING s " + c.options, typing("\r")).output,
                  c.shown + "\r\n");
        EXPECT_EQ(zolv("HOLD 0 " + c.options).output, c.shown);
    }
}

TEST(GetString, StoresTheLineExactlyAsTyped)
{
    struct Case { std::string keys; std::string value; std::string echo; };
    const Case cases[] = {
        {"Ada\r", "Ada", "Ada"},
        {"  \r", "  ", "  "},
        {" MiXeD cAsE \r", " MiXeD cAsE ", " MiXeD cAsE "},
        {"\r", "(absent)", ""},
        {"Adx\bz\r", "Adz", "Adx\b \bz"},
        {std::string("A\0;B\r", 5), "AB", "AB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.keys));
        fake::Result r = zolv("GETSTRING name Your name:", typing(c.keys));
        EXPECT_EQ(r.output, "Your name: " + c.echo + "\r\n");
        EXPECT_EQ(value_of(r.shell_environment, "NAME"), c.value);
        EXPECT_FALSE(r.keyboard_overrun);
    }
}

TEST(GetString, DefaultNameAndLongLines)
{
    fake::Result r = zolv("GETSTRING", typing("Hello\r"));
    EXPECT_EQ(value_of(r.shell_environment, "STRING"), "Hello");

    // 127 characters can be typed; DOS beeps at any more. N= and 125 of
    // them make the longest entry a variable may have.
    const std::string most(125, 'L');
    r = zolv("GETSTRING n", typing(most + "\r"));
    EXPECT_EQ(value_of(r.shell_environment, "N"), most);
    const std::string full(127, 'L');
    r = zolv("GETSTRING n", typing(full + "xy\r"));
    EXPECT_EQ(r.output, full + "\x07\x07\r\n");
    EXPECT_EQ(value_of(r.shell_environment, "N"), "(absent)");
}

// HOLD counts changes of the clock's seconds field: elapsed is the clock
// time the run used, in hundredths.
TEST(Hold, CountsClockSecondChanges)
{
    const u32 at56 = 12 * 360000 + 34 * 6000 + 56 * 100;
    struct Case {
        std::string tail;
        u32 start;
        u16 step;
        u32 shortest, longest;
    };
    const Case cases[] = {
        {"HOLD", at56, 1, 0, 0},
        {"HOLD 0", at56, 1, 0, 0},
        {"HOLD 0 Ready", at56, 1, 0, 0},
        {"HOLD abc", at56, 1, 0, 0},
        {"HOLD 65536", at56, 1, 0, 0},
        // Started on a second's boundary: all of 3 seconds.
        {"HOLD 3", at56, 1, 301, 301},
        // Started just before one: the first change comes at once.
        {"HOLD 3", at56 + 99, 1, 202, 202},
        {"HOLD 1", at56 + 50, 1, 51, 51},
        // A clock read once a second: one read per change and the first.
        {"HOLD -1", at56, 100, 65536u * 100, 65536u * 100},
        {"HOLD 65537", at56, 100, 200, 200},
        // Across midnight the seconds field still changes.
        {"HOLD 2", 24u * 360000 - 50, 1, 151, 151},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tail);
        fake::Setup s;
        s.clock_hundredths = c.start;
        s.clock_step_hundredths = c.step;
        fake::Result r = zolv(c.tail, s);
        u32 elapsed = r.clock_hundredths - c.start;
        EXPECT_GE(elapsed, c.shortest);
        EXPECT_LE(elapsed, c.longest);
    }
}

TEST(Hold, AWaitingKeyEndsItUnread)
{
    // Typed before HOLD starts: one clock read, then the key is seen.
    fake::Setup s = typing("x");
    fake::Result r = zolv("HOLD 5 Wait", s);
    EXPECT_EQ(r.output, "Wait ");
    EXPECT_LE(r.clock_hundredths - s.clock_hundredths, 1u);
    EXPECT_EQ(r.keys_read, 0u);

    // Typed two seconds into the wait.
    s.keys_typed_at_hundredths = s.clock_hundredths + 200;
    r = zolv("HOLD 5", s);
    EXPECT_EQ(r.clock_hundredths, s.keys_typed_at_hundredths);
    EXPECT_EQ(r.keys_read, 0u);
    EXPECT_FALSE(r.keyboard_overrun);
}

}  // namespace
