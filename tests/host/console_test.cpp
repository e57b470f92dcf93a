// The console without an ANSI driver: which route the bytes take, and
// what the sequences and control characters do to the fake's screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/host/zolv_run.h"

namespace {

using Cells = std::vector<u16>;

const u16 Rows = fake::ScreenRows, Columns = fake::ScreenColumns;

// A screen filled as the DOS tests fill it: cell n holds 21h + n mod 94
// in attribute 07h, so every change shows.
Cells pattern()
{
    Cells cells(fake::ScreenCells);
    for (unsigned n = 0; n < cells.size(); ++n)
        cells[n] = (u16)(0x0700 | (0x21 + n % 94));
    return cells;
}

void put(Cells& cells, unsigned row, unsigned column, const std::string& text, u8 attribute)
{
    for (unsigned char c : text)
        cells[row * Columns + column++] = (u16)(attribute << 8 | c);
}

void scroll(Cells& cells, u8 attribute)
{
    cells.erase(cells.begin(), cells.begin() + Columns);
    cells.insert(cells.end(), Columns, (u16)(attribute << 8 | ' '));
}

fake::Setup console(fake::Driver driver = fake::Driver::None)
{
    fake::Setup setup;
    setup.output = fake::Output::Console;
    setup.driver = driver;
    setup.screen = pattern();
    return setup;
}

// The first difference between two screens, for the failure message.
std::string difference(const Cells& got, const Cells& want)
{
    for (unsigned i = 0; i < want.size(); ++i)
        if (got[i] != want[i]) {
            char b[80];
            snprintf(b, sizeof b, "row %u column %u: %04X, expected %04X", i / Columns + 1,
                     i % Columns + 1, got[i], want[i]);
            return b;
        }
    return "";
}

struct ScreenCase {
    const char* tail;
    void (*expect)(Cells&);
    u8 row, column;                     // the cursor afterwards, from 0
};

void sgr(Cells& c)
{
    put(c, 0, 0, "A", 0x1E);            // 0;1;33;44
    put(c, 0, 1, "B", 0x07);            // 0
    put(c, 0, 2, "C", 0x84);            // 5;31
    put(c, 0, 3, "D", 0x70);            // 7 sets black on white
    put(c, 0, 4, "E", 0x07);            // 0;7;37;40: the colours follow
    put(c, 0, 5, "F", 0x02);            // 0;4;8;32: 4 and 8 show nothing
    put(c, 0, 6, "G", 0x05);            // ;35: the empty parameter is 0
    put(c, 0, 7, "H", 0x07);            // m alone
}

const ScreenCase Cases[] = {
    {"say AB", [](Cells& c) { put(c, 0, 0, "AB", 7); }, 0, 2},
    {"say \"\\#[5;10HX\"", [](Cells& c) { put(c, 4, 9, "X", 7); }, 4, 10},
    {"say \"\\#[7;3fX\"", [](Cells& c) { put(c, 6, 2, "X", 7); }, 6, 3},
    {"say \\#[3HX", [](Cells& c) { put(c, 2, 0, "X", 7); }, 2, 1},
    {"say \"\\#[5;5H\\#[;7HX\"", [](Cells& c) { put(c, 0, 6, "X", 7); }, 0, 7},
    {"say \"\\#[5;5H\\#[0;0HX\"", [](Cells& c) { put(c, 0, 0, "X", 7); }, 0, 1},
    {"say \"\\#[5;5H\\#[HX\"", [](Cells& c) { put(c, 0, 0, "X", 7); }, 0, 1},
    {"say \"\\#[30;99H\"", [](Cells&) {}, 24, 79},
    {"say \"\\#[10;10H\\#[3AX\"", [](Cells& c) { put(c, 6, 9, "X", 7); }, 6, 10},
    {"say \"\\#[10;10H\\#[AX\"", [](Cells& c) { put(c, 8, 9, "X", 7); }, 8, 10},
    {"say \"\\#[2;10H\\#[9AX\"", [](Cells& c) { put(c, 0, 9, "X", 7); }, 0, 10},
    {"say \"\\#[10;10H\\#[0BX\"", [](Cells& c) { put(c, 10, 9, "X", 7); }, 10, 10},
    {"say \"\\#[10;10H\\#[99BX\"", [](Cells& c) { put(c, 24, 9, "X", 7); }, 24, 10},
    {"say \"\\#[10;10H\\#[5CX\"", [](Cells& c) { put(c, 9, 14, "X", 7); }, 9, 15},
    {"say \"\\#[10;10H\\#[99C\"", [](Cells&) {}, 9, 79},
    {"say \"\\#[10;10H\\#[4DX\"", [](Cells& c) { put(c, 9, 5, "X", 7); }, 9, 6},
    {"say \"\\#[10;3H\\#[9DX\"", [](Cells& c) { put(c, 9, 0, "X", 7); }, 9, 1},
    {"say \"\\#[3;4H\\#[s\\#[20;20HY\\#[uX\"",
     [](Cells& c) { put(c, 19, 19, "Y", 7); put(c, 2, 3, "X", 7); }, 2, 4},
    {"say \"\\#[0;33;41m\\#[9;9H\\#[2JX\"",
     [](Cells& c) { c.assign(c.size(), 0x4620); put(c, 0, 0, "X", 0x46); }, 0, 1},
    {"say \"\\#[0;33;41m\\#[9;9H\\#[1JX\"",
     [](Cells& c) { c.assign(c.size(), 0x4620); put(c, 0, 0, "X", 0x46); }, 0, 1},
    {"say \"\\#[0;32;44m\\#[5;70H\\#[K\"",
     [](Cells& c) { put(c, 4, 69, std::string(11, ' '), 0x12); }, 4, 69},
    {"say \"\\#[0;32;44m\\#[5;80H\\#[K\"", [](Cells& c) { put(c, 4, 79, " ", 0x12); }, 4, 79},
    {"say \"\\#[0;1;33;44mA\\#[0mB\\#[5;31mC\\#[7mD\\#[0;7;37;40mE\\#[0;4;8;32mF\\#[;35mG\\#[mH\"",
     sgr, 0, 8},
    // Parameters past the tenth are dropped: the last one read is the tenth.
    {"say \"\\#[1;1;1;1;1;1;1;1;1;0;31;44mA\"", [](Cells& c) { put(c, 0, 0, "A", 0x07); }, 0, 1},
    // Unknown sequences go, and so does the byte that ends them: ESC and
    // the byte after it, a final byte without meaning, a byte that is
    // neither digit, semicolon nor final byte (the rest is then text).
    {"say \"A\\#ZB\\#[5nC\\#[1;2;3XD\\#[?7hE\\#7F\"", [](Cells& c) { put(c, 0, 0, "ABCD7hEF", 7); },
     0, 8},
    // A sequence may go on in the writer's next call.
    {"say \\#[ \"12;5HX\"", [](Cells& c) { put(c, 11, 4, "X", 7); }, 11, 5},
    // BS moves back, not past column 1; BEL sounds; CR returns; LF goes
    // down and keeps the column.
    {"say \"\\#[3;5Hab\\\\8c\\\\7\\\\13d\\\\10e\\#[4;1H\\\\8f\"",
     [](Cells& c) { put(c, 2, 4, "ac", 7); put(c, 2, 0, "d", 7); put(c, 3, 1, "e", 7);
                    put(c, 3, 0, "f", 7); }, 3, 1},
    // TAB writes blanks up to the next multiple of 8, at least one.
    {"say \"\\#[0;32;44m\\#[1;3Ha\\\\9b\\#[2;8H\\\\9c\"",
     [](Cells& c) { put(c, 0, 2, "a     b", 0x12); put(c, 1, 7, " c", 0x12); }, 1, 9},
    // The other control characters and NUL are shown as characters.
    {"say \\\\1\\\\0\\\\31\\\\127", [](Cells& c) { put(c, 0, 0, std::string("\x01\0\x1f\x7f", 4), 7); },
     0, 4},
    // Wrap after column 80.
    {"say \"\\#[1;79Habc\"", [](Cells& c) { put(c, 0, 78, "abc", 7); }, 1, 1},
    // LF on the bottom row scrolls; the new row is in the current
    // attribute.
    {"say \"\\#[0;37;44m\\#[25;3Hx\\\\13\\\\10y\"",
     [](Cells& c) { put(c, 24, 2, "x", 0x17); scroll(c, 0x17); put(c, 24, 0, "y", 0x17); }, 24, 1},
    // The last cell wraps and scrolls at once.
    {"say \"\\#[25;80Hz\"", [](Cells& c) { put(c, 24, 79, "z", 7); scroll(c, 7); }, 24, 0},
    // A run of one character across the end of a row.
    {"say \"\\#[1;76H\\\\205\\\\205\\\\205\\\\205\\\\205\\\\205\\\\205\"",
     [](Cells& c) { put(c, 0, 75, "\xCD\xCD\xCD\xCD\xCD", 7); put(c, 1, 0, "\xCD\xCD", 7); }, 1, 2},
    {"box 2 3 2 4 2",
     [](Cells& c) { put(c, 1, 2, "\xC9\xCD\xCD\xCD\xBB", 7); put(c, 2, 2, "\xBA", 7);
                    put(c, 2, 6, "\xBA", 7); put(c, 3, 2, "\xC8\xCD\xCD\xCD\xBC", 7); }, 3, 7},
    {"color bright yellow on blue clear", [](Cells& c) { c.assign(c.size(), 0x1E20); }, 0, 0},
    {"color red", [](Cells&) {}, 1, 0},
    {"getkey answer Continue (Y/N)?", [](Cells& c) { put(c, 0, 0, "Continue (Y/N)? ", 7); }, 0, 16},
    {"hold 0 Wait", [](Cells& c) { put(c, 0, 0, "Wait ", 7); }, 0, 5},
    {"locate 12 40", [](Cells&) {}, 11, 39},
    // A placed cursor reads its numbers as the sequence's parameters do:
    // modulo 256, then held to the screen; a minus sign ends the sequence
    // and the rest is text.
    {"locate 300 5", [](Cells&) {}, 24, 4},
    {"locate 257 258", [](Cells&) {}, 0, 1},
    {"locate -3 5", [](Cells& c) { put(c, 0, 0, "3;5H", 7); }, 0, 4},
    // A frame above the screen mixes both: its top edge's sequence is
    // cut at the sign, its sides (rows 0 and 1) land on the first row.
    {"box -1 3 3 4 1",
     [](Cells& c) { put(c, 0, 0, "1;\xB3H\xDA\xC4\xB3\xC4\xBF", 7);
                    put(c, 1, 2, "\xC0\xC4\xC4\xC4\xD9", 7); }, 1, 7},
};

TEST(ConsoleWithoutDriver, SequencesAndControlCharacters)
{
    for (const ScreenCase& c : Cases) {
        fake::Setup setup = console();
        setup.keys = "y";
        fake::Result r = zolv(c.tail, setup);
        Cells want = pattern();
        c.expect(want);
        EXPECT_EQ(difference(r.screen, want), "") << c.tail;
        EXPECT_EQ(r.cursor.row, c.row) << c.tail;
        EXPECT_EQ(r.cursor.column, c.column) << c.tail;
        // Only the probe's ESC and the bells go through DOS.
        std::string through_dos = r.output;
        through_dos.erase(std::remove(through_dos.begin(), through_dos.end(), '\x07'),
                          through_dos.end());
        EXPECT_EQ(through_dos, "\x1b") << c.tail;
    }
}

// Text reaches the BIOS a row's run at a time, not a character at a
// time: a run ends in the last column, where the cursor moves otherwise
// or the attribute changes, and the bottom-right cell is written alone.
// The probe adds one write, the cell it puts back.
TEST(ConsoleWithoutDriver, TextReachesTheBiosInRuns)
{
    struct Case { const char* tail; unsigned writes; };
    const Case cases[] = {
        // The top edge; each of the 23 side rows: the left side and the
        // right one; the bottom edge: 79 cells and the bottom-right one.
        {"box 1 1 24 79 1", 1 + 1 + 23 * 2 + 2},
        {"box 3 3 2 10 1", 1 + 1 + 2 + 1},
        {"say \"\\#[0;31mab\\#[0;32mcd\"", 1 + 2},
        {"say \"\\#[1;78Habcd\"", 1 + 1 + 1},  // abc up to the last column, d
        {"say \"\\#[25;78Habcd\"", 1 + 1 + 1 + 1},  // ab, c in the bottom-right cell, d
    };
    for (const Case& c : cases) {
        fake::Result r = zolv(c.tail, console());
        EXPECT_EQ(r.cell_writes, c.writes) << c.tail;
    }
    // The usage screen: one write for each of its lines that holds text,
    // as its bytes in a file show them.
    fake::Setup to_file = console();
    to_file.output = fake::Output::File;
    const std::string bytes = zolv("", to_file).output;
    unsigned lines = 0;
    for (size_t at = bytes.find("\x1b[2J") + 4, end; at < bytes.size(); at = end + 2) {
        end = bytes.find("\n\r", at);
        if (end == std::string::npos)
            end = bytes.size();
        lines += end > at;
    }
    EXPECT_GT(lines, 15u);
    EXPECT_EQ(zolv("", console()).cell_writes, 1 + lines);
}

TEST(ConsoleWithoutDriver, DosSoundsTheBell)
{
    fake::Result r = zolv("say \\\\7\\\\7", console());
    EXPECT_EQ(r.beeps, 2u);
    EXPECT_EQ(r.output, "\x1b\x07\x07");
    EXPECT_EQ(r.screen, pattern());
}

// One run after another, each seeing the screen and the shared area that
// the last one left.
struct Session {
    fake::Setup setup = console();

    fake::Result run(const std::string& tail)
    {
        fake::Result r = zolv(tail, setup);
        setup.screen = r.screen;
        setup.cursor = r.cursor;
        setup.shared_area = r.shared_area;
        return r;
    }
};

TEST(ConsoleWithoutDriver, ColoursAndSavedPositionLastBetweenRuns)
{
    Session s;
    s.run("color bright yellow on blue");
    s.run("say \\#[s");
    s.run("locate 20 20");
    fake::Result r = s.run("say \"X\\#[uY\"");
    EXPECT_EQ(r.screen[19 * Columns + 19], 0x1E00 | 'X');
    EXPECT_EQ(r.screen[1 * Columns + 0], 0x1E00 | 'Y');
    r = s.run("color normal");
    r = s.run("say Z");
    EXPECT_EQ(r.screen[2 * Columns + 0], 0x0700 | 'Z');
}

TEST(ConsoleWithoutDriver, BytesAnotherProgramLeftInTheSharedAreaAreNotTaken)
{
    Session s;
    s.run("color bright yellow on blue");
    s.setup.shared_area[0x0C] ^= 0x01;   // the attribute changed, the check not
    s.setup.cursor = {5, 5};
    fake::Result r = s.run("say X");
    EXPECT_EQ(r.screen[5 * Columns + 5], 0x0700 | 'X');
    // The area's other bytes are not ZOLV's.
    for (unsigned i = 0; i < 12; ++i)
        EXPECT_EQ(r.shared_area[i], 0) << i;
}

TEST(ConsoleRoute, RedirectedOutputAndDriversGetTodaysBytes)
{
    const std::string box = "\x1b[5;10H\xDA\xBF\x1b[6;10H\xC0\xD9";
    struct Case { fake::Output output; fake::Driver driver; std::string bytes; };
    const Case cases[] = {
        {fake::Output::File, fake::Driver::None, box},
        {fake::Output::Nul, fake::Driver::None, box},
        {fake::Output::Console, fake::Driver::Answering, box},
        // A driver that does not answer swallows the probe's ESC and then
        // takes the cursor-home sequence that completes it.
        {fake::Output::Console, fake::Driver::Silent, "\x1b[H" + box},
    };
    for (const Case& c : cases) {
        fake::Setup setup = console(c.driver);
        setup.output = c.output;
        setup.cursor = {7, 7};
        fake::Result r = zolv("box 5 10 1 1 1", setup);
        EXPECT_EQ(r.output, c.bytes) << (int)c.output << " " << (int)c.driver;
        EXPECT_EQ(r.shared_area, std::vector<u8>(16, 0));
    }
}

TEST(ConsoleRoute, TheProbeLeavesNoTrace)
{
    // LOCATE writes only a sequence: after the probe the top-left cell,
    // with its attribute, is as it was, with a driver or without.
    for (fake::Driver driver : {fake::Driver::None, fake::Driver::Silent}) {
        fake::Setup setup = console(driver);
        setup.screen[0] = 0x5A51;
        setup.cursor = {4, 4};
        fake::Result r = zolv("locate 12 40", setup);
        EXPECT_EQ(r.screen, setup.screen);
        if (driver == fake::Driver::None) {
            EXPECT_EQ(r.cursor.row, 11);
            EXPECT_EQ(r.cursor.column, 39);
        }
    }
}

TEST(ConsoleRoute, NoProbeWhenNothingIsWritten)
{
    for (const char* tail : {"calc 1 + 1", "say", "hold", "getkey"}) {
        fake::Setup setup = console();
        setup.keys = "x";
        setup.cursor = {3, 3};
        fake::Result r = zolv(tail, setup);
        EXPECT_EQ(r.output, "") << tail;
        EXPECT_EQ(r.screen, pattern()) << tail;
        EXPECT_EQ(r.shared_area, std::vector<u8>(16, 0)) << tail;
    }
}

}  // namespace
