// The KeyFeeder: elements of the key text, pauses, taking itself off,
// install and remove.
#include <gtest/gtest.h>

#include <string>

#include "launch/key_feeder.h"
#include "tests/fake/fake_machine.h"

namespace {

const FarAddress Bios = {fake::BiosKeyboardOffset, fake::BiosSegment};

bool same(FarAddress a, FarAddress b)
{
    return a.offset == b.offset && a.segment == b.segment;
}

// A fresh machine with the KeyFeeder installed on `text`. The counter
// starts at 0 as it does when the program starts.
void install_feeder(const char* text)
{
    fake::install(fake::Setup{});
    PauseCounter = 0;
    feeder_install(text);
}

// Runs the calls ('r' 00h, 'R' 10h, 'c' 01h, 'C' 11h, 's' 02h; a number
// after a letter repeats it) and returns what they answered: "r41" a fed
// read of 0041h, "c41" a fed check seeing it, "c-" a fed no-key answer,
// "bios" the previous handler, "off" where the vector went back to it;
// runs of the same answer as "answer*count".
std::string calls(const std::string& script)
{
    std::string out, last;
    unsigned run = 0;
    auto flush = [&] {
        if (run)
            out += (out.empty() ? "" : " ") + last + (run > 1 ? "*" + std::to_string(run) : "");
        run = 0;
    };
    auto emit = [&](const std::string& token) {
        if (token == last && token != "off") {
            ++run;
            return;
        }
        flush();
        last = token;
        run = 1;
    };
    for (size_t i = 0; i < script.size();) {
        char op = script[i++];
        unsigned count = 0;
        while (i < script.size() && isdigit((unsigned char)script[i]))
            count = count * 10 + (script[i++] - '0');
        u8 function = op == 'r' ? 0x00 : op == 'R' ? 0x10 : op == 'c' ? 0x01 : op == 'C' ? 0x11 : 0x02;
        for (unsigned n = 0; n < (count ? count : 1); ++n) {
            FarAddress before = dos_get_vector(0x16);
            fake::KeyboardAnswer a = fake::int16(function);
            char hex[8];
            snprintf(hex, sizeof hex, "%x", a.ax);
            std::string kind = (function & 1) ? "c" : "r";
            if (!a.fed)
                emit("bios");
            else if ((function & 1) && a.zero_flag)
                emit(a.ax == 0 ? "c-" : "c-?");
            else
                emit(kind + hex);
            if (!same(before, Bios) && same(a.vector_after, Bios))
                emit("off");
        }
    }
    flush();
    return out;
}

TEST(KeyFeeder, ElementsOfTheKeyText)
{
    struct Case { const char* text; const char* script; const char* answers; };
    const Case cases[] = {
        {"dir\\13", "r5", "r64 r69 r72 rd off bios"},
        {"a\\\\b", "r3", "r61 r5c r62 off"},
        {"a\\b", "r3", "r61 r0 r62 off"},
        {"\\15104", "r", "r3b00 off"},
        {"\\65B", "r2", "r41 r42 off"},
        {"\\70000", "r", "r1170 off"},         // modulo 65536
        {"x\\", "r2", "r78 r0 off"},           // a backslash at the end
        {"\\0", "r", "r0 off"},
        {"ab", "R2", "r61 r62 off"},           // 10h reads like 00h
        {"k", "c5C3r", "c6b*8 r6b off"},       // checks never move on
        {"k", "s2r", "bios*2 r6b off"},        // other functions pass on
    };
    for (const Case& c : cases) {
        install_feeder(c.text);
        EXPECT_EQ(calls(c.script), c.answers) << c.text;
    }
}

TEST(KeyFeeder, PausesCountChecksNotReads)
{
    struct Case { const char* text; const char* script; const char* answers; };
    const Case cases[] = {
        // A check before the pause sees x; 256 checks get no key, the
        // 257th sees y.
        {"x\\300y", "cr c256 c r", "c78 r78 c-*256 c79 r79 off"},
        {"x\\300y", "rC256Cr", "r78 c-*256 c79 r79 off"},
        // A read during the pause hands out y at once.
        {"x\\300y", "r c10 r", "r78 c-*10 r79 off"},
        {"\\300y", "r", "r79 off"},
        // A half-counted pause is dropped; the next takes 256 again.
        {"\\300a\\300b", "c100 r c256 c r", "c-*100 r61 c-*256 c62 r62 off"},
        // After a final pause the real keyboard answers.
        {"a\\300", "r c256 c2 r", "r61 c-*256 bios*3 off"},
        {"\\300", "r", "bios off"},
    };
    for (const Case& c : cases) {
        std::string script;
        for (const char* p = c.script; *p; ++p)
            if (*p != ' ')
                script += *p;
        install_feeder(c.text);
        EXPECT_EQ(calls(script), c.answers) << c.text << " " << c.script;
    }
}

TEST(KeyFeeder, InstallTwiceKeepsTheFirstTextAndPosition)
{
    install_feeder("abc");
    EXPECT_EQ(calls("r"), "r61");
    feeder_install("xyz");
    EXPECT_EQ(calls("r2"), "r62 r63 off");
    EXPECT_TRUE(same(PreviousKeyboardHandler, Bios));
}

TEST(KeyFeeder, RemoveOnlyTakesItsOwnHookOff)
{
    // Nothing installed.
    fake::install(fake::Setup{});
    feeder_remove();
    EXPECT_TRUE(same(dos_get_vector(0x16), Bios));

    // Installed with keys left.
    install_feeder("abc");
    feeder_remove();
    EXPECT_TRUE(same(dos_get_vector(0x16), Bios));
    feeder_remove();
    EXPECT_TRUE(same(dos_get_vector(0x16), Bios));

    // Another handler on top stays where it is.
    install_feeder("abc");
    FarAddress other = {0x0010, 0x2000};
    dos_set_vector(0x16, other);
    feeder_remove();
    EXPECT_TRUE(same(dos_get_vector(0x16), other));

    // Taken off after the last key, the vector is not touched again.
    install_feeder("a");
    EXPECT_EQ(calls("r"), "r61 off");
    dos_set_vector(0x16, other);
    feeder_remove();
    EXPECT_TRUE(same(dos_get_vector(0x16), other));
}

TEST(KeyFeeder, KeyTextOfTheLongestArgumentFits)
{
    std::string text(127, 'q');
    install_feeder(text.c_str());
    EXPECT_EQ(calls("r127"), "r71*127 off");
}

}  // namespace
