// The choice of action: argument 1 against the eleven names, ignoring
// case.
#include "frame/action.h"
#include "frame/startup.h"
#include "text/text_ops.h"

// In the order of FrameWord: the line end, the action names in the
// order of Runs, the pieces of a mistake's line, the clear.
static constexpr char Words[] =
    "\n\r\0"
    "BOX\0CALC\0CHOOSE\0COLOR\0GETKEY\0GETSTRING\0HOLD\0LOCATE\0SAY\0SENDKEY\0STATUS\0"
    "a type\0keys\0seconds\0a colour\0a program\0"
    "ZOLV: \0unknown action \0 does not know the word \0 needs \0\x1b[2J";

static void (*const Runs[])() = {
    action_box,    action_calc,      action_choose, action_color,
    action_getkey, action_getstring, action_hold,   action_locate,
    action_say,    action_sendkey,   action_status,
};

// Where each word starts, and one past the last, made by the compiler,
// so that finding one or its length costs no walk over its bytes or the
// words before it (dispatch and the usage screen ask for each name in
// turn).
struct FrameWordStarts {
    u8 at[ClearScreen + 2];
};

constexpr FrameWordStarts frame_word_starts()
{
    FrameWordStarts starts{};
    u16 n = 0;
    for (u16 i = 0; i < sizeof Words; ++i)
        if (Words[i] == 0)
            starts.at[++n] = (u8)(i + 1);
    return starts;
}

static constexpr FrameWordStarts Starts = frame_word_starts();
static_assert(sizeof Words < 256 && Starts.at[ClearScreen + 1] == sizeof Words,
              "a word's start fits its byte; one NUL after each word");

const char* frame_word(FrameWord n)
{
    return Words + Starts.at[n];
}

u16 frame_word_length(FrameWord n)
{
    const u8* start = Starts.at + n;
    return (u16)(u8)(start[1] - start[0] - 1);
}

void dispatch()
{
    for (u32 n = 0; n < sizeof Runs / sizeof Runs[0]; ++n) {
        if (text_equal_nocase(arg(1), frame_word((FrameWord)(BoxName + n)))) {
            Runs[n]();
            return;
        }
    }
    show_usage(UnknownAction, arg(1));
}
