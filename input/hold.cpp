// HOLD: the message, then a wait of whole seconds that a key ends early;
// the key stays unread for whoever reads standard input next.
#include "frame/action.h"
#include "input/keyboard.h"
#include "text/text_ops.h"

void action_hold()
{
    TextVar& duration = GeneralText[0];
    take_option_and_prompt(duration, EmptyText, 3);
    wait_seconds_or_key(duration.c);
}
