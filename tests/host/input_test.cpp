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

namespace {

// CHOOSE ends with the key's place as its exit code, so its runs are
// checked here rather than by zolv().
fake::Result choose(const std::string& tail, fake::Setup s)
{
    s.tail = tail;
    s.shell_environment = {"COMSPEC=C:\\COMMAND.COM", "ANSWER=old", "CHOICE=old"};
    fake::Result r = fake::run(s);
    EXPECT_EQ(r.failure, "") << tail;
    EXPECT_TRUE(r.shell_environment_well_formed) << tail;
    EXPECT_FALSE(r.keyboard_overrun) << tail;
    return r;
}

const u32 Noon = 12 * 360000;

// Each case: what is typed, when, and from where; what CHOOSE shows,
// stores in ANSWER and returns, and how long the clock ran.
TEST(Choose, KeysTimesAndInputs)
{
    struct Case {
        std::string tail;
        std::string keys;
        u32 typed_after;            // hundredths after the start
        fake::Input input;
        std::string shown, value;
        int exit_code;
        u32 shortest, longest;      // hundredths the run took
    };
    using fake::Input;
    const Case cases[] = {
        // Typed ahead: taken at once; the key is shown in upper case.
        {"CHOOSE ANSWER YN 0 N Continue?", "y", 0, Input::Console, "Continue? Y\n\r", "Y", 1, 0, 5},
        {"CHOOSE ANSWER YN 0 N Continue?", "n", 0, Input::Console, "Continue? N\n\r", "N", 2, 0, 5},
        // Keys outside the set beep and are passed over, extended ones too.
        {"CHOOSE ANSWER YN 5", std::string("x\0;7n", 5), 0, Input::Console, "\a\a\aN\n\r", "N", 2, 0, 20},
        // The keys option in either case; the key stored as a capital.
        {"choose answer yn 0", "Y", 0, Input::Console, "Y\n\r", "Y", 1, 0, 5},
        {"CHOOSE ANSWER abc 0", "C", 0, Input::Console, "C\n\r", "C", 3, 0, 5},
        {"CHOOSE ANSWER 123 0", "2", 0, Input::Console, "2\n\r", "2", 2, 0, 5},
        // The time runs out: 2 seconds are 36 ticks, the first one partial.
        {"CHOOSE ANSWER YN 2 N", "", 0, Input::Console, "N\n\r", "N", 2, 190, 200},
        {"CHOOSE ANSWER YN 2 n", "", 0, Input::Console, "N\n\r", "N", 2, 190, 200},
        // Without a default nothing is chosen: the variable goes, exit 0.
        {"CHOOSE ANSWER YN 2", "", 0, Input::Console, "\n\r", "(absent)", 0, 190, 200},
        {"CHOOSE ANSWER YN 2 N", "y", 300, Input::Console, "N\n\r", "N", 2, 190, 200},
        // A key within the time ends the wait when it comes.
        {"CHOOSE ANSWER YN 5 N", "y", 150, Input::Console, "Y\n\r", "Y", 1, 150, 152},
        // 0 seconds: no limit, ten minutes on.
        {"CHOOSE ANSWER YN 0 N", "y", 60000, Input::Console, "Y\n\r", "Y", 1, 60000, 60002},
        // Standard input redirected: its bytes are read, its end takes the
        // default at once, whatever the time.
        {"CHOOSE ANSWER YN 9 N", "xy", 0, Input::File, "\aY\n\r", "Y", 1, 0, 0},
        {"CHOOSE ANSWER YN 9 N", "abc", 0, Input::File, "\a\a\aN\n\r", "N", 2, 0, 0},
        {"CHOOSE ANSWER YN 0 N", "", 0, Input::File, "N\n\r", "N", 2, 0, 0},
        {"CHOOSE ANSWER YN 0", "", 0, Input::Nul, "\n\r", "(absent)", 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tail + " keys " + testing::PrintToString(c.keys));
        fake::Setup s;
        s.clock_hundredths = Noon;
        s.keys = c.keys;
        s.keys_typed_at_hundredths = Noon + c.typed_after;
        s.input = c.input;
        fake::Result r = choose(c.tail, s);
        EXPECT_EQ(r.output, c.shown);
        EXPECT_EQ(value_of(r.shell_environment, "ANSWER"), c.value);
        EXPECT_EQ(r.exit_code, c.exit_code);
        EXPECT_GE(r.clock_hundredths - Noon, c.shortest);
        EXPECT_LE(r.clock_hundredths - Noon, c.longest);
    }
}

TEST(Choose, DefaultNameAndKeysLeftForTheNextReader)
{
    fake::Setup s;
    s.keys = "nq";
    fake::Result r = choose("CHOOSE \"\" YN 0 \"\" Go on?", s);
    EXPECT_EQ(r.output, "Go on? N\n\r");   // the message follows an empty default
    EXPECT_EQ(value_of(r.shell_environment, "CHOICE"), "N");
    EXPECT_EQ(value_of(r.shell_environment, "ANSWER"), "old");
    EXPECT_EQ(r.keys_read, 1u);
}

// Ctrl-C is DOS's break, as at GETKEY: the run ends there, nothing set.
TEST(Choose, CtrlCEndsTheRun)
{
    for (const char* tail : {"CHOOSE ANSWER YN 5 N Go?", "CHOOSE ANSWER YN 0 N Go?"}) {
        fake::Setup s;
        s.keys = "x\x03y";
        fake::Result r = choose(tail, s);
        EXPECT_EQ(r.termination, fake::Termination::CtrlC) << tail;
        EXPECT_EQ(r.output, "Go? \a") << tail;
        EXPECT_EQ(value_of(r.shell_environment, "ANSWER"), "old") << tail;
    }
}

// A missing or wrong option: its one line, nothing read or set, exit 0.
TEST(Choose, MistakesNameTheOption)
{
    struct Case { const char* tail; const char* line; };
    const Case cases[] = {
        {"CHOOSE", "CHOOSE needs keys"},
        {"CHOOSE ANSWER \"\" 5 N", "CHOOSE needs keys"},
        {"CHOOSE ANSWER YN", "CHOOSE needs seconds"},
        {"CHOOSE ANSWER YN Continue?", "CHOOSE does not know the word Continue?"},
        {"CHOOSE ANSWER YN -1 N", "CHOOSE does not know the word -1"},
        {"CHOOSE ANSWER YN 5s N", "CHOOSE does not know the word 5s"},
        {"CHOOSE ANSWER YN 65536 N", "CHOOSE does not know the word 65536"},
        // Modulo 2^32 it would be 0, no limit.
        {"CHOOSE ANSWER YN 4294967296 N", "CHOOSE does not know the word 4294967296"},
        {"CHOOSE ANSWER YN 5 Q", "CHOOSE does not know the word Q"},
        {"CHOOSE ANSWER YN 5 NY", "CHOOSE does not know the word NY"},
    };
    for (const Case& c : cases) {
        fake::Setup s;
        s.keys = "y";
        fake::Result r = choose(c.tail, s);
        EXPECT_EQ(r.output, std::string("ZOLV: ") + c.line + "\n\r") << c.tail;
        EXPECT_EQ(r.exit_code, 0) << c.tail;
        EXPECT_EQ(r.keys_read, 0u) << c.tail;
        EXPECT_EQ(value_of(r.shell_environment, "ANSWER"), "old") << c.tail;
    }
}

}  // namespace
