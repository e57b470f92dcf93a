// Keys by name and plain characters as US keyboard key words, waits as
// BIOS ticks, and the mistakes a key text can hold.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "launch/key_feeder.h"
#include "tests/host/zolv_run.h"

namespace {

struct Named { const char* name; u16 word; u8 held; };

std::string hex(u16 word, u8 held)
{
    char s[16];
    snprintf(s, sizeof s, "%04X/%X", word, held);
    return s;
}

TEST(KeyNames, EveryNameWithEveryModifier)
{
    // The named keys as typed, with Shift, Ctrl and Alt: the words of
    // functions 00h and 10h (10h's where 00h has none).
    struct Row { const char* name; u16 plain, shift, ctrl, alt; };
    const Row rows[] = {
        {"Enter", 0x1C0D, 0x1C0D, 0x1C0A, 0x1C00}, {"Esc", 0x011B, 0x011B, 0x011B, 0x0100},
        {"Tab", 0x0F09, 0x0F00, 0x9400, 0xA500}, {"Backspace", 0x0E08, 0x0E08, 0x0E7F, 0x0E00},
        {"Space", 0x3920, 0x3920, 0x3920, 0x3920}, {"Up", 0x4800, 0x4800, 0x8D00, 0x9800},
        {"Down", 0x5000, 0x5000, 0x9100, 0xA000}, {"Left", 0x4B00, 0x4B00, 0x7300, 0x9B00},
        {"Right", 0x4D00, 0x4D00, 0x7400, 0x9D00}, {"Home", 0x4700, 0x4700, 0x7700, 0x9700},
        {"End", 0x4F00, 0x4F00, 0x7500, 0x9F00}, {"PgUp", 0x4900, 0x4900, 0x8400, 0x9900},
        {"PgDn", 0x5100, 0x5100, 0x7600, 0xA100}, {"Ins", 0x5200, 0x5200, 0x9200, 0xA200},
        {"Del", 0x5300, 0x5300, 0x9300, 0xA300}, {"F1", 0x3B00, 0x5400, 0x5E00, 0x6800},
        {"F2", 0x3C00, 0x5500, 0x5F00, 0x6900}, {"F3", 0x3D00, 0x5600, 0x6000, 0x6A00},
        {"F4", 0x3E00, 0x5700, 0x6100, 0x6B00}, {"F5", 0x3F00, 0x5800, 0x6200, 0x6C00},
        {"F6", 0x4000, 0x5900, 0x6300, 0x6D00}, {"F7", 0x4100, 0x5A00, 0x6400, 0x6E00},
        {"F8", 0x4200, 0x5B00, 0x6500, 0x6F00}, {"F9", 0x4300, 0x5C00, 0x6600, 0x7000},
        {"F10", 0x4400, 0x5D00, 0x6700, 0x7100}, {"F11", 0x8500, 0x8700, 0x8900, 0x8B00},
        {"F12", 0x8600, 0x8800, 0x8A00, 0x8C00},
    };
    for (const Row& r : rows) {
        const u16 words[4] = {r.plain, r.shift, r.ctrl, r.alt};
        const char* prefixes[4] = {"", "Shift+", "Ctrl+", "Alt+"};
        for (int m = 0; m < 4; ++m) {
            // Case-blind, in the names and the prefixes alike.
            for (bool upper : {false, true}) {
                std::string name = std::string(prefixes[m]) + r.name;
                if (upper)
                    for (char& c : name)
                        c = (char)toupper((unsigned char)c);
                NamedKey k = {0, 0};
                ASSERT_TRUE(key_by_name(name.c_str(), (u16)name.size(), k)) << name;
                EXPECT_EQ(hex(k.word, k.held), hex(words[m], m ? (u8)(1 << m) : 0)) << name;
            }
        }
    }
}

TEST(KeyNames, CharactersAndCombinations)
{
    const Named cases[] = {
        // Characters carry their key's scan code, shifted ones too.
        {"a", 0x1E61, 0}, {"A", 0x1E41, 0}, {"4", 0x0534, 0}, {"$", 0x0524, 0},
        {";", 0x273B, 0}, {"\\", 0x2B5C, 0}, {"/", 0x352F, 0}, {"`", 0x2960, 0},
        {"{", 0x1A7B, 0}, {"}", 0x1B7D, 0}, {"+", 0x0D2B, 0}, {" ", 0x3920, 0},
        // No key types it: no scan code.
        {"\x82", 0x0082, 0},
        {"Shift+a", 0x1E41, 2}, {"Shift+1", 0x0221, 2}, {"Shift+/", 0x353F, 2},
        {"Ctrl+S", 0x1F13, 4}, {"ctrl+s", 0x1F13, 4}, {"Ctrl+[", 0x1A1B, 4},
        {"Ctrl+\\", 0x2B1C, 4}, {"Ctrl+2", 0x0300, 4}, {"Ctrl+6", 0x071E, 4},
        {"Ctrl+-", 0x0C1F, 4},
        {"Alt+F", 0x2100, 8}, {"alt+x", 0x2D00, 8}, {"Alt+1", 0x7800, 8}, {"Alt+0", 0x8100, 8},
        {"Alt+=", 0x8300, 8}, {"Alt+;", 0x2700, 8}, {"Alt++", 0x8300, 8},
        // Several: the highest chooses the word, all are held.
        {"Ctrl+Alt+Del", 0xA300, 12}, {"Shift+Ctrl+Home", 0x7700, 6}, {"Alt+Shift+F4", 0x6B00, 10},
    };
    for (const Named& c : cases) {
        NamedKey k = {0, 0};
        ASSERT_TRUE(key_by_name(c.name, (u16)strlen(c.name), k)) << c.name;
        EXPECT_EQ(hex(k.word, k.held), hex(c.word, c.held)) << c.name;
    }
    // Names and combinations no key has.
    for (const char* name : {"Foo", "Alt+Foo", "F0", "F13", "Entr", "Enterx", "Alt+", "Ctrl+1",
                             "Ctrl+;", "Alt+\x82", "Shift+", "Wait"}) {
        NamedKey k = {0, 0};
        EXPECT_FALSE(key_by_name(name, (u16)strlen(name), k)) << name;
    }
}

TEST(KeyNames, WaitsInTicks)
{
    // 18.2 ticks a second, rounded up so that a wait is never short.
    struct Case { const char* text; u16 ticks; };
    const Case cases[] = {
        {"1", 19}, {"0.5", 10}, {"0.05", 1}, {"2.25", 41}, {"10", 183}, {"60", 1093},
        {"0", 0}, {"0.001", 0}, {"1.", 19}, {"1799", 32755}, {"0000001", 19},
    };
    for (const Case& c : cases) {
        u16 ticks = 0xFFFF;
        ASSERT_TRUE(wait_ticks(c.text, (u16)strlen(c.text), ticks)) << c.text;
        EXPECT_EQ(ticks, c.ticks) << c.text;
    }
    for (const char* text : {"", "x", ".5", "1.2.3", "1s", "1800", "99999999999", "-1",
                             "4294967297"}) {
        u16 ticks;
        EXPECT_FALSE(wait_ticks(text, (u16)strlen(text), ticks)) << text;
    }
}

// The words a key text becomes, in hex; "M" for the marker word.
std::string words(const char* text)
{
    static ResidentCore core;
    core = ResidentCore{};
    const char* wrong = feeder_words(text, core);
    if (wrong)
        return std::string("wrong at ") + wrong;
    std::string s;
    for (u16 i = 0; i < (core.keys_end - core.next_key) / 2; ++i) {
        char w[8];
        snprintf(w, sizeof w, "%X", core.keys[i]);
        s += (s.empty() ? "" : " ") + std::string(core.keys[i] == MarkerWord ? "M" : w);
    }
    return s;
}

TEST(KeyNames, KeyTextsBecomeWords)
{
    struct Case { const char* text; const char* words; };
    const Case cases[] = {
        {"a\\{Enter}", "1E61 1C0D"},
        {"\\{Alt+F}x", "M 8008 2100 2D78"},                // held, then the key
        {"\\{Wait 0.5}\\{Wait 0}\\300", "M A M 0"},        // a wait, none, a pause
        {"\\13\\65\\{a}\\\\", "D 41 1E61 2B5C"},           // numbers as written
        {"\\{}}\\{{}", "1B7D 1A7B"},
        {"\\x", "0 2D78"},
        {"a b", "1E61 3920 3062"},                          // a blank is Space
    };
    for (const Case& c : cases)
        EXPECT_EQ(words(c.text), c.words) << c.text;
    // The element that names no key, from its brace.
    EXPECT_EQ(words("ab\\{Alt+Foo}c"), "wrong at \\{Alt+Foo}c");
    EXPECT_EQ(words("ab\\{Enter"), "wrong at \\{Enter");
    EXPECT_EQ(words("\\{"), "wrong at \\{");
    EXPECT_EQ(words("\\{Wait 1.5.3}"), "wrong at \\{Wait 1.5.3}");
}

TEST(KeyNames, AWrongNameRunsNothing)
{
    struct Case { const char* keys; const char* shown; };
    const Case cases[] = {
        {"ab\\{Alt+Foo}c", "ZOLV: unknown key name {Alt+Foo}\n\r"},
        {"\\{Enter", "ZOLV: unknown key name {Enter\n\r"},
        {"x\\{Wait}", "ZOLV: unknown key name {Wait}\n\r"},
    };
    for (const Case& c : cases) {
        fake::Setup s;
        s.runnable = {"PROG.com"};
        s.tail = std::string("SENDKEY ") + c.keys + " PROG";
        fake::Result r = fake::run(s);
        EXPECT_EQ(r.output, c.shown) << c.keys;
        EXPECT_TRUE(r.exec_calls.empty()) << c.keys;
        EXPECT_TRUE(r.searches.empty()) << c.keys;
        EXPECT_EQ(r.exit_code, 255) << c.keys;
    }
    // A drive after a wrong name is not selected either.
    fake::Setup s;
    s.tail = "SENDKEY \\{Bad} D:";
    EXPECT_EQ(fake::run(s).current_drive, 2);
}

}  // namespace
