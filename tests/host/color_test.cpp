// COLOR: the sequence for each form, "clear" anywhere after the
// foreground colour, and the usage screen for a wrong colour word.
#include <gtest/gtest.h>

#include <string>

#include "tests/host/zolv_run.h"

namespace {

// Compares the exact bytes zolv writes for color command lines, either a colour sequence or the
// usage screen. An accepted line gives one sequence starting with 0, then this line end, then the
// erase sequence if "clear" was found.
const std::string End = "\n\r";
const std::string Erase = "\x1b[2J";

TEST(Color, Sequences)
{
    struct Case { const char* tail; std::string bytes; };
    // Foregrounds are 30 to 37 and backgrounds 40 to 47, so yellow on blue gives 33;44. The word
    // "normal" stands for 37;40 by itself, and colours after it are ignored. Words after the
    // background are ignored too, except "clear".
    const Case cases[] = {
        {"color bright yellow on blue", "\x1b[0;1;33;44m" + End},
        {"COLOR BRIGHT YELLOW ON BLUE", "\x1b[0;1;33;44m" + End},
        {"color Bright yelLow On bLue", "\x1b[0;1;33;44m" + End},
        {"color normal white on black clear", "\x1b[0;37;40m" + End + Erase},
        {"color red", "\x1b[0;31m" + End},
        {"color normal", "\x1b[0;37;40m" + End},
        {"color blue white", "\x1b[0;34;47m" + End},
        {"color white clear", "\x1b[0;37m" + End + Erase},
        {"color white on", "\x1b[0;37m" + End},
        {"color reverse white on black", "\x1b[0;7;37;40m" + End},
        {"color underline red clear", "\x1b[0;4;31m" + End + Erase},
        {"color normal red on blue", "\x1b[0;37;40m" + End},
        {"color white on black bright", "\x1b[0;37;40m" + End},
        {"color red clear blue", "\x1b[0;31m" + End + Erase},
        {"color blinking green on magenta", "\x1b[0;5;32;45m" + End},
        {"color cyan black", "\x1b[0;36;40m" + End},
        {"color white on clear", "\x1b[0;37m" + End + Erase},
        {"color white on black x y clear", "\x1b[0;37;40m" + End + Erase},
        {"color normal clear", "\x1b[0;37;40m" + End + Erase},
        {"color normal junk words CLEAR", "\x1b[0;37;40m" + End + Erase},
        // The scan for "clear" ends at the first empty word.
        {"color red on blue \"\" clear", "\x1b[0;31;44m" + End},
    };
    for (const Case& c : cases)
        EXPECT_EQ(zolv(c.tail).output, c.bytes) << c.tail;
}

// The usage screen, with the line that names the word where a colour
// belongs, or its absence.
TEST(Color, UsageScreenForWrongColourWords)
{
    struct Case { const char* tail; const char* line; };
    const Case cases[] = {
        {"color", "COLOR needs a colour"},
        {"color bright", "COLOR needs a colour"},
        {"color clear", "COLOR does not know the word clear"},
        {"color on blue", "COLOR does not know the word on"},
        {"color bright on blue", "COLOR does not know the word on"},
        {"color red normal", "COLOR does not know the word normal"},
        {"color red bright", "COLOR does not know the word bright"},
        {"color white on on", "COLOR does not know the word on"},
        {"color purple", "COLOR does not know the word purple"},
        {"color red on purple", "COLOR does not know the word purple"},
        {"color bright bright red", "COLOR does not know the word bright"},
        {"color blu", "COLOR does not know the word blu"},
        {"color bright rde", "COLOR does not know the word rde"},
        {"color \"\" red", "COLOR needs a colour"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(zolv(c.tail).output, usage_naming(c.line)) << c.tail;
}

}  // namespace
