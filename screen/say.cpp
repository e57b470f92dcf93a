// SAY: the options, escapes resolved, one directly after the other.
#include "frame/actions.h"
#include "frame/arguments.h"
#include "screen/writer.h"
#include "text/text_ops.h"

void action_say()
{
    arg_shift();
    while (*arg(1)) {
        text_copy(arg(1), ScratchText);
        write_text(ScratchText.c);
        arg_shift();
    }
}
