// BOX: the bytes of each frame, the out-of-range report, the usage
// screen for a missing or wrong type, and edge distances below 1.
#include <gtest/gtest.h>

#include <string>

#include "screen/output.h"
#include "tests/host/zolv_run.h"

namespace {

const std::string OutOfRange =
    "Your values are out of range.\n\r"
    "The biggest box I can draw is\n\r"
    "80 columns across by 25 lines down.\n\r";

std::string at(int row, int column)
{
    return "\x1b[" + std::to_string(row) + ";" + std::to_string(column) + "H";
}

std::string repeat(char c, int n)
{
    return std::string(n, c);
}

// The bytes of a frame drawn as described: top edge, the sides of each
// inner row (left first), bottom edge. `codes` holds the six characters
// in the order top-left, bottom-left, bottom-right, top-right,
// horizontal, vertical.
std::string frame(int top, int left, int rows, int columns, const char* codes)
{
    std::string out = at(top, left) + codes[0] + repeat(codes[4], columns - 1) + codes[3];
    for (int r = top + 1; r < top + rows; ++r)
        out += at(r, left) + codes[5] + at(r, left + columns) + codes[5];
    return out + at(top + rows, left) + codes[1] + repeat(codes[4], columns - 1) + codes[2];
}

const char Single[] = "\xDA\xC0\xD9\xBF\xC4\xB3";
const char Double[] = "\xC9\xC8\xBC\xBB\xCD\xBA";
const char DoubleSides[] = "\xD6\xD3\xBD\xB7\xC4\xBA";
const char DoubleEdges[] = "\xD5\xD4\xBE\xB8\xCD\xB3";

TEST(Box, ExactBytes)
{
    struct Case { const char* tail; std::string bytes; };
    const Case cases[] = {
        {"box 5 10 1 1 1", "\x1b[5;10H\xDA\xBF\x1b[6;10H\xC0\xD9"},
        {"box 5 10 1 10 2",
         "\x1b[5;10H\xC9" + repeat('\xCD', 9) + "\xBB\x1b[6;10H\xC8" + repeat('\xCD', 9) + "\xBC"},
        {"box 5 10 3 4 1",
         "\x1b[5;10H\xDA\xC4\xC4\xC4\xBF"
         "\x1b[6;10H\xB3\x1b[6;14H\xB3"
         "\x1b[7;10H\xB3\x1b[7;14H\xB3"
         "\x1b[8;10H\xC0\xC4\xC4\xC4\xD9"},
        {"box 5 10 2 1 3", "\x1b[5;10H\xD6\xB7\x1b[6;10H\xBA\x1b[6;11H\xBA\x1b[7;10H\xD3\xBD"},
        {"box 5 10 1 2 4", "\x1b[5;10H\xD5\xCD\xB8\x1b[6;10H\xD4\xCD\xBE"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(zolv(c.tail).output, c.bytes) << c.tail;
}

// The largest frame (548 bytes) and the usage screen (810 bytes) reach
// DOS in as few writes as the output buffer allows, not byte by byte.
TEST(Box, OutputInFewWrites)
{
    for (const char* tail : {"box 1 1 24 79 1", "box 1 1 24 79 x"}) {
        fake::Result r = zolv(tail);
        EXPECT_EQ(r.output_writes, (r.output.size() + OutputCapacity - 1) / OutputCapacity)
            << tail;
    }
    EXPECT_EQ(zolv("box 1 1 24 79 1").output.size(), 548u);
}

TEST(Box, FrameTypesAndForms)
{
    struct Case { const char* tail; int top, left, rows, columns; const char* codes; };
    const Case cases[] = {
        {"box 1 1 24 79 1", 1, 1, 24, 79, Single},
        {"box 2 2 23 78 2", 2, 2, 23, 78, Double},
        {"box 05 010 3 4 3", 5, 10, 3, 4, DoubleSides},
        {"box +5 10 3 4 3", 5, 10, 3, 4, DoubleSides},
        {"box 5 10 3 4 4", 5, 10, 3, 4, DoubleEdges},
        {"BOX 3 7 6 20 2 extra words", 3, 7, 6, 20, Double},
        {"box 0 -3 2 2 1", 0, -3, 2, 2, Single},
    };
    for (const Case& c : cases)
        EXPECT_EQ(zolv(c.tail).output, frame(c.top, c.left, c.rows, c.columns, c.codes)) << c.tail;
}

TEST(Box, FramesFarOffTheScreenAreCutToWhatAScreenShows)
{
    // At most 23 side rows (those next to the bottom edge) and 78 line
    // characters an edge; the corners stay where the numbers put them.
    std::string tall = at(-2000000000, 1) + "\xDA" + repeat('\xC4', 4) + "\xBF";
    for (int r = -3; r < 20; ++r)
        tall += at(r, 1) + "\xB3" + at(r, 6) + "\xB3";
    tall += at(20, 1) + "\xC0" + repeat('\xC4', 4) + "\xD9";
    EXPECT_EQ(zolv("box -2000000000 1 2000000020 5 1").output, tall);

    std::string wide = at(1, -2000000000) + "\xDA" + repeat('\xC4', 78) + "\xBF";
    for (int r = 2; r < 4; ++r)
        wide += at(r, -2000000000) + "\xB3" + at(r, 50) + "\xB3";
    wide += at(4, -2000000000) + "\xC0" + repeat('\xC4', 78) + "\xD9";
    EXPECT_EQ(zolv("box 1 -2000000000 3 2000000050 1").output, wide);

    // Below those sizes the frame is written in full, off the screen or not.
    EXPECT_EQ(zolv("box -20 -30 24 79 2").output, frame(-20, -30, 24, 79, Double));
}

TEST(Box, OutOfRangeBeforeType)
{
    const char* const tails[] = {
        "box 1 1 25 79 1",   // bottom on row 26
        "box 1 2 24 79 1",   // right edge in column 81
        "box 1 1 30 10 9",   // range before type
        "box 1 1 30 10",
        "box 26 1 0 0 1",
        "box 1 81 0 0 x",
        // Sums wrap: 2147483647 + 1 and 5 - 2147483648 are negative, yet
        // their wrapped differences to 25 are positive.
        "box 2147483647 1 1 1 1",
        "box 5 10 -2147483648 4 1",
    };
    for (const char* tail : tails)
        EXPECT_EQ(zolv(tail).output, OutOfRange) << tail;
}

// The usage screen, with the line that names the type or its absence.
TEST(Box, UsageScreenForMissingOrWrongType)
{
    struct Case { const char* tail; const char* line; };
    const Case cases[] = {
        {"box 1 1 5 5", "BOX needs a type"},
        {"box 1 1 5 5 5", "BOX does not know the word 5"},
        {"box 1 1 5 5 01", "BOX does not know the word 01"},
        {"box 1 1 5 5 +1", "BOX does not know the word +1"},
        {"box 1 1 5 5 0", "BOX does not know the word 0"},
        {"box 1 1 5 5 1x", "BOX does not know the word 1x"},
        {"box", "BOX needs a type"},
        {"box 1 1 0 0", "BOX needs a type"},
        {"box 1 1 5 5 \\7", "BOX does not know the word \\7"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(zolv(c.tail).output, usage_naming(c.line)) << c.tail;
}

TEST(Box, EdgeDistanceBelowOneDrawsNothing)
{
    const char* const tails[] = {
        "box 5 10 0 4 1", "box 5 10 3 0 1", "box 5 10 0 0 2",
        "box 5 10 -3 4 1", "box 5 10 3 -4 1", "box 5 10 x y 3",
        "box 5 10 -1000 4 1",
    };
    for (const char* tail : tails)
        EXPECT_EQ(zolv(tail).output, "") << tail;
}

}  // namespace
