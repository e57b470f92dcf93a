// HOLD: the message, then a wait of whole seconds that a key ends early;
// the key stays unread for whoever reads standard input next.
#include "frame/action.h"
#include "input/keyboard.h"
#include "text/text_ops.h"

void action_hold()
{
    wait_seconds_or_key(take_option_and_prompt(EmptyText));
}
