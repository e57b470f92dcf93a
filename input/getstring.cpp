// GETSTRING: one line typed and edited at the console into a variable
// (STRING by default), exactly as typed; an empty line removes it.
#include "environment/env_store.h"
#include "frame/action.h"
#include "input/keyboard.h"
#include "text/text_ops.h"

void action_getstring()
{
    TextVar& name = GeneralText[0];
    take_option_and_prompt(name, "string", 3);
    env_set(name.c, read_line_console());
}
