// GETSTRING: one line typed and edited at the console into a variable
// (STRING by default), exactly as typed; an empty line removes it.
#include "environment/env_store.h"
#include "frame/action.h"
#include "input/keyboard.h"
#include "text/text_ops.h"

void action_getstring()
{
    const char* name = take_option_and_prompt("string");
    env_set(name, read_line_console());
}
