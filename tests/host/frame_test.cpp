// Start-up, the argument splitter, dispatch and the usage screen.
#include <gtest/gtest.h>

#include <algorithm>

#include "frame/arguments.h"
#include "tests/host/zolv_run.h"

namespace {

const std::string Usage =
    "\x1b[2J"
    "ZOLV 1.0 - tools for DOS batch files\n\r\n\r"
    "USAGE: ZOLV [action] {options}\n\r\n\r"
    "ACTIONS:              OPTIONS\n\r\n\r"
    "BOX                   {top} {left} {rows} {columns} {type}\n\r"
    "CALC                  {value} {operator} {value}\n\r"
    "CHOOSE                {variable} {keys} {seconds} {default} {message}\n\r"
    "COLOR                 {attribute} {forground} on {background} {clear}\n\r"
    "GETKEY                {variable} {message}\n\r"
    "GETSTRING             {variable} {message}\n\r"
    "HOLD                  {duration} {message}\n\r"
    "LOCATE                {row} {column}\n\r"
    "SAY                   {message}\n\r"
    "SENDKEY               {keys} {program}\n\r"
    "STATUS                {dir} {disk} {diskspace} {dom} {dow} {emmfree}\n\r"
    "                      {emmstatus} {filesize} {hour} {minute} {month}\n\r"
    "                      {second} {year} {filecount} {all} {clear}\n\r\n\r"
    "Please see the documentation for further information.\n\r"
    "Thanks for using ZOLV!\n\r";

// No action gives the screen alone; a word that names no action gets its
// line right after the clear, so the screen's clear cannot take it.
TEST(UsageScreen, UnknownOrMissingActions)
{
    for (const char* tail : {"", ",,;", "\"\""})
        EXPECT_EQ(zolv(tail).output, Usage) << "ZOLV " << tail;
    for (const char* word : {"help", "get", "sayx", "getkeys", "st", "COLOUR", "a\\#b"})
        EXPECT_EQ(zolv(word).output,
                  Usage.substr(0, 4) + "ZOLV: unknown action " + word + "\n\r" + Usage.substr(4))
            << "ZOLV " << word;
}

TEST(UsageScreen, SendkeyNamesTheMissingOption)
{
    struct Case { const char* tail; const char* line; };
    const Case cases[] = {
        {"SENDKEY", "SENDKEY needs keys"},
        {"sendkey \"\" PROG", "SENDKEY needs keys"},
        {"SENDKEY y", "SENDKEY needs a program"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(zolv(c.tail).output, usage_naming(c.line)) << c.tail;
}

TEST(Dispatch, NamesMatchIgnoringCaseAndQuotes)
{
    for (const char* tail : {"Say x", "SAY x", "say x", "\"say\" x", "'SaY' x"})
        EXPECT_EQ(zolv(tail).output, "x") << "ZOLV " << tail;
}

// Splits a tail through the real splitter on the fake prefix and returns
// the arguments up to the first empty slot or slot 20.
std::vector<std::string> split(const std::string& tail, unsigned count)
{
    fake::Setup setup;
    setup.tail = tail;
    fake::install(setup);
    split_command_tail();
    std::vector<std::string> args;
    for (unsigned n = 1; n <= count; ++n)
        args.push_back(arg(n));
    return args;
}

TEST(SplitCommandTail, SeparatorsAndQuotes)
{
    using Args = std::vector<std::string>;
    struct Case { std::string tail; Args args; };
    const Case cases[] = {
        {"say a,b;c\td", {"say", "a", "b", "c", "d", ""}},
        {"say \"Hello, world\"", {"say", "Hello, world", ""}},
        {"say 'it\"s'", {"say", "it\"s", ""}},
        {"say \"it's\"", {"say", "it's", ""}},
        {"say \"ab\"cd", {"say", "ab", "cd", ""}},
        {"say ab\"cd ef\"", {"say", "ab\"cd", "ef\"", ""}},
        {"say \"\" x", {"say", "", "x", ""}},
        {"say \"open to the end", {"say", "open to the end", ""}},
        {"  ,;\t", {""}},
        {"", {""}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(split(c.tail, (unsigned)c.args.size()), c.args) << c.tail;
}

TEST(SplitCommandTail, ArgumentsBeyondTheTwentiethAreDropped)
{
    std::string tail;
    for (int i = 0; i < 63; ++i)
        tail += std::string(1, (char)('A' + i % 26)) + " ";
    tail.pop_back();   // 125 characters
    std::vector<std::string> args = split(tail, 20);
    EXPECT_EQ(args.front(), "A");
    EXPECT_EQ(args.back(), "T");
    // Shifting twenty times empties every slot, and slot 20 stays empty.
    for (int i = 0; i < 25; ++i)
        arg_shift();
    for (unsigned n = 1; n <= 20; ++n)
        EXPECT_STREQ(arg(n), "");
}

TEST(SplitCommandTail, TheTextEndsAtItsFirstCrWhateverTheLengthByteSays)
{
    // Tails as callers made them: the length byte disagrees with the CR,
    // or there is no CR at all within the tail's 128 bytes. The text is
    // the one up to the CR (at most 126 characters), and the program's
    // image after the tail is never written.
    using namespace std::string_literals;
    auto padded = [](std::string bytes, char fill) {
        return bytes + std::string(128 - bytes.size(), fill);
    };
    struct Case { std::string tail; std::string output; };
    const Case cases[] = {
        {padded("\x7FSAY \"open to the end\r11 w12 w13 \r NUL\r", 'w'), "open to the end"},
        {"\x05SAY \"hello world\"\r", "hello world"},
        {"\0SAY hi\r"s, "hi"},
        {padded("\x7FSAY ", 'y'), std::string(122, 'y')},
        {padded("\0SAY "s, 'y'), std::string(122, 'y')},
    };
    const std::string image_start(fake::program_image().begin(), fake::program_image().begin() + 16);
    for (const Case& c : cases) {
        fake::Setup s;
        s.prefix_tail = c.tail;
        fake::Result r = fake::run(s);
        EXPECT_EQ(r.failure, "");
        EXPECT_EQ(r.output, c.output) << c.tail;
        EXPECT_EQ(r.image_start, image_start) << c.tail;
    }
    fake::Setup s;
    s.prefix_tail = padded("\0CALC 6 * 7\r"s, ' ');
    EXPECT_EQ(value_of(fake::run(s).shell_environment, "RESULT"), "42");
}

TEST(SplitCommandTail, ShiftAfterAFullListEndsEveryLoop)
{
    // 20 slots filled, then SAY loops until an empty option.
    std::string tail = "say";
    for (int i = 0; i < 40; ++i)
        tail += " x";
    EXPECT_EQ(zolv(tail).output, std::string(19, 'x'));
}

TEST(StartUp, KeepsOnlyItsOwnMemoryBlock)
{
    EXPECT_EQ(zolv("say x").program_block_paragraphs, program_paragraphs());
}

// Blocks at, just below and well below the paragraphs the program keeps
// (down to one that just holds its image, the least DOS loads it into),
// with a resident program's block right above, as
// when a program that stayed resident leaves little memory free. A block
// too small ends the run with the message; nothing outside the block
// changes, not even the block's own header.
TEST(StartUp, BlockTooSmallEndsWithTheMessageAndChangesNothingOutside)
{
    struct Case { u16 block; bool runs; };
    const u16 kept = program_paragraphs();
    const Case cases[] = {{kept, true}, {(u16)(kept - 1), false}, {fake::image_paragraphs(), false}};
    const std::string message =
        "ZOLV needs " + std::to_string((kept + 63) / 64) + " KB of free memory.\r\n";
    for (const Case& c : cases) {
        fake::Setup setup;
        setup.program_block_paragraphs = c.block;
        setup.tail = "calc 1 + 1";
        fake::install(setup);
        const std::vector<u8> before(fake::memory(), fake::memory() + fake::MemorySize);
        const u32 start = program_segment() * 16u, end = start + c.block * 16u;

        fake::Result r = zolv(setup.tail, setup);
        auto unchanged = [&](u32 from, u32 to) {
            return std::equal(r.memory.begin() + from, r.memory.begin() + to,
                              before.begin() + from);
        };
        EXPECT_TRUE(unchanged(end, fake::MemorySize)) << "block " << c.block;
        if (c.runs) {
            EXPECT_EQ(r.output, "") << "block " << c.block;
            EXPECT_EQ(value_of(r.shell_environment, "RESULT"), "2");
        } else {
            EXPECT_EQ(r.output, message) << "block " << c.block;
            EXPECT_TRUE(unchanged(0, start)) << "block " << c.block;
        }
    }
}

}  // namespace
