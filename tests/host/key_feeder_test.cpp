// The KeyFeeder: elements of the key text, pauses, taking itself off,
// and whom it answers, through the resident core as the fake machine
// runs its entry.
#include <gtest/gtest.h>

#include <string>

#include "floor/dos_services.h"
#include "launch/key_feeder.h"
#include "tests/fake/fake_machine.h"

namespace {

const FarAddress Bios = {fake::BiosKeyboardOffset, fake::BiosSegment};

bool same(FarAddress a, FarAddress b)
{
    return a.offset == b.offset && a.segment == b.segment;
}

enum : u16 { ChildPrefix = 0x5000 };

// A fresh machine with the core prepared on `text` and in place, and a
// child as the current program.
void install_feeder(const char* text, fake::Setup setup = {})
{
    fake::install(setup);
    ResidentCore core = {};
    EXPECT_EQ(feeder_words(text, core), nullptr) << text;
    feeder_prepare(core);
    fake::place_core(core);
    fake::set_current_program(ChildPrefix);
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
        {"dir\\13", "r5", "r2064 r1769 r1372 rd off bios"},
        {"a\\\\b", "r3", "r1e61 r2b5c r3062 off"},
        {"a\\b", "r3", "r1e61 r0 r3062 off"},
        {"\\15104", "r", "r3b00 off"},
        {"\\65B", "r2", "r41 r3042 off"},
        {"\\70000", "r", "r1170 off"},         // modulo 65536
        {"x\\", "r2", "r2d78 r0 off"},           // a backslash at the end
        {"\\0", "r", "r0 off"},
        {"ab", "R2", "r1e61 r3062 off"},           // 10h reads like 00h
        {"k", "c5C3r", "c256b*8 r256b off"},       // checks never move on
        {"k", "s2r", "bios*2 r256b off"},        // other functions pass on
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
        {"x\\300y", "cr c256 c r", "c2d78 r2d78 c-*256 c1579 r1579 off"},
        {"x\\300y", "rC256Cr", "r2d78 c-*256 c1579 r1579 off"},
        // A read during the pause hands out y at once.
        {"x\\300y", "r c10 r", "r2d78 c-*10 r1579 off"},
        {"\\300y", "r", "r1579 off"},
        // A half-counted pause is dropped; the next takes 256 again.
        {"\\300a\\300b", "c100 r c256 c r", "c-*100 r1e61 c-*256 c3062 r3062 off"},
        // After a final pause the real keyboard answers, and the core
        // leaves at the first call that finds no key left.
        {"a\\300", "r c256 c2 r", "r1e61 c-*256 bios off bios*2"},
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

TEST(KeyFeeder, KeysGoOnlyToTheChild)
{
    // While ZOLV itself is DOS's current program (its own calls, a prompt
    // DOS raises inside them) every request passes on.
    install_feeder("ab");
    fake::set_current_program(program_segment());
    EXPECT_EQ(calls("cr2"), "bios*3");
    fake::set_current_program(ChildPrefix);
    EXPECT_EQ(calls("r2"), "r1e61 r3062 off");

    // Where DOS has no swappable data area, the child still gets them.
    fake::Setup no_area;
    no_area.no_swappable_data_area = true;
    install_feeder("ab", no_area);
    EXPECT_EQ(calls("r2"), "r1e61 r3062 off");
}

TEST(KeyFeeder, AVectorIntoItsOwnBlockIsNoLiveHandler)
{
    // Left by a ZOLV that died hooked at the same address: the keys are
    // this run's own; then the lost handler's stand-in answers no key, and
    // the vector goes back as it was found.
    fake::Setup stale;
    stale.stale_keyboard_vector = true;
    install_feeder("yz", stale);
    FarAddress found = {fake::CoreKeyboardEntry, program_segment()};
    fake::KeyboardAnswer y = fake::int16(0x00), z = fake::int16(0x00), after = fake::int16(0x01);
    EXPECT_TRUE(y.fed && y.ax == 0x1579);
    EXPECT_TRUE(z.fed && z.ax == 0x2C7A);
    EXPECT_TRUE(!after.fed && after.zero_flag && after.ax == 0);
    EXPECT_TRUE(same(dos_get_vector(0x16), found));
}

TEST(KeyFeeder, KeyTextOfTheLongestArgumentFits)
{
    std::string text(127, 'q');
    install_feeder(text.c_str());
    EXPECT_EQ(calls("r127"), "r1071*127 off");
}

}  // namespace
