// The choice of action: argument 1 against the ten names, ignoring case.
#include "frame/actions.h"
#include "frame/arguments.h"
#include "frame/startup.h"
#include "text/text_ops.h"

// The names, each ended by NUL, in the order of ActionRuns.
static const char ActionNames[] =
    "box\0calc\0color\0getkey\0getstring\0hold\0locate\0say\0sendkey\0status";
static void (*const ActionRuns[])() = {
    action_box,  action_calc,   action_color, action_getkey,  action_getstring,
    action_hold, action_locate, action_say,   action_sendkey, action_status,
};

void dispatch()
{
    const char* name = ActionNames;
    for (void (*run)() : ActionRuns) {
        if (text_equal_nocase(arg(1), name)) {
            run();
            return;
        }
        name += text_bytes(name) + 1;
    }
    show_usage();
}
