// The choice of action: argument 1 against the eleven names, ignoring
// case.
#include "frame/action.h"
#include "frame/startup.h"
#include "text/text_ops.h"

static void (*const Runs[])() = {
    action_box,    action_calc,      action_choose, action_color,
    action_getkey, action_getstring, action_hold,   action_locate,
    action_say,    action_sendkey,   action_status,
};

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
