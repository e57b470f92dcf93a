// The choice of action: argument 1 against the eleven names, ignoring
// case.
#include "frame/action.h"
#include "frame/startup.h"
#include "text/text_ops.h"

struct Action {
    const char* name;
    void (*run)();
};

static const Action Actions[] = {
    {"box", action_box},         {"calc", action_calc},
    {"choose", action_choose},
    {"color", action_color},     {"getkey", action_getkey},
    {"getstring", action_getstring}, {"hold", action_hold},
    {"locate", action_locate},   {"say", action_say},
    {"sendkey", action_sendkey}, {"status", action_status},
};

void dispatch()
{
    for (const Action& action : Actions) {
        if (text_equal_nocase(arg(1), action.name)) {
            action.run();
            return;
        }
    }
    show_usage(EmptyText, arg(1), EmptyText);
}
