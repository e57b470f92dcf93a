// SAY: the options, escapes resolved, one directly after the other.
#include "frame/action.h"
#include "screen/writer.h"

void action_say()
{
    arg_shift();
    while (*arg(1)) {
        write_text(arg(1));
        arg_shift();
    }
}
