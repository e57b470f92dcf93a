// CALC: RESULT for each operator, the range check and its error text.
#include <gtest/gtest.h>

#include "tests/host/zolv_run.h"

namespace {

// Runs calc command lines through zolv with a RESULT variable already in the shell environment,
// then compares both the screen output and the environment left behind. A successful calculation
// prints nothing and replaces RESULT, while an operand outside the limits prints this text and
// keeps the old value.
const std::string RangeError =
    "\n\rI am sorry! You are too sophisticated for me!\n\r"
    "I can only handle integers within the range of \xF1 1,000,000,000!\n\r"
    "\n\rYou had better try another program!\n\r";

// RESULT sits between two other variables, so a replacement shows as a move to the end.
fake::Setup with_old_result()
{
    fake::Setup s;
    s.shell_environment = {"COMSPEC=C:\\COMMAND.COM", "RESULT=old", "PATH=C:\\DOS"};
    return s;
}

TEST(Calc, SetsResult)
{
    struct Case { const char* args; const char* result; };
    // Results wrap at 32 bits: 3000000000 - 4294967296 gives -1294967296. Operands wrap as they
    // are read, so 5000000000 becomes 705032704 and passes the range check.
    const Case cases[] = {
        {"7 * 6", "42"}, {"1000000000 + 1000000000", "2000000000"},
        {"-17 a", "17"}, {"-7 / 2", "-3"}, {"-7 m 2", "-1"},
        {"7 x 3", "10"}, {"7 M 3", "10"}, {"7 A 3", "10"}, {"7", "7"},
        {"7 ** 3", "10"}, {"7 /m 3", "10"},
        {"5 / 0", "-1"}, {"-5 / 0", "1"}, {"5 m 0", "0"},
        {"1000000000 * 3", "-1294967296"}, {"5000000000 + 0", "705032704"},
        {"abc + 2", "2"}, {"007 + 1", "8"}, {"10 - 3", "7"}, {"", "0"},
        {"-1000000000 - 1000000000", "-2000000000"}, {"9 \"\" 1", "10"},
    };
    for (const Case& c : cases) {
        fake::Result r = zolv(std::string("calc ") + c.args, with_old_result());
        EXPECT_EQ(r.output, "") << c.args;
        EXPECT_EQ(value_of(r.shell_environment, "RESULT"), c.result) << c.args;
        // The variable moves to the end of the block, the others stay.
        EXPECT_EQ(r.shell_environment.back(), std::string("RESULT=") + c.result);
        EXPECT_EQ(r.shell_environment.size(), 3u);
    }
}

TEST(Calc, OperandsOutOfRangeLeaveResultAlone)
{
    // The check is on operands, not the result: 1000000001 - 1 would itself be in range.
    for (const char* args : {"1000000001 - 1", "0 + -1000000001", "5 a 1000000001",
                             "-1000000001 + 0", "4294967295 + 1000000002"}) {
        fake::Result r = zolv(std::string("calc ") + args, with_old_result());
        EXPECT_EQ(r.output, RangeError) << args;
        EXPECT_EQ(value_of(r.shell_environment, "RESULT"), "old") << args;
    }
}

}  // namespace
