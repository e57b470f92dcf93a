// The choice of action: argument 1 against the eleven names, ignoring
// case.
#include "frame/action.h"
#include "frame/startup.h"
#include "text/text_ops.h"

// In the order of FrameWord: the clear, the action names in the order of
// Runs, then the pieces of a mistake's line.
static const char Words[] =
    "\x1b[2J\0"
    "BOX\0CALC\0CHOOSE\0COLOR\0GETKEY\0GETSTRING\0HOLD\0LOCATE\0SAY\0SENDKEY\0STATUS\0"
    "a type\0keys\0seconds\0a colour\0a program\0"
    "ZOLV: \0unknown action \0 does not know the word \0 needs \0\n\r";

static void (*const Runs[])() = {
    action_box,    action_calc,      action_choose, action_color,
    action_getkey, action_getstring, action_hold,   action_locate,
    action_say,    action_sendkey,   action_status,
};

const char* frame_word(FrameWord n)
{
    // Past n NULs.
    const char* word = Words;
    for (u8 i = n; i;)
        if (*word++ == 0)
            --i;
    return word;
}

void dispatch()
{
    for (u8 n = 0; n < sizeof Runs / sizeof Runs[0]; ++n) {
        if (text_equal_nocase(arg(1), frame_word((FrameWord)(BoxName + n)))) {
            Runs[n]();
            return;
        }
    }
    show_usage(UnknownAction, arg(1));
}
