#include "frame/action.h"
#include "input/keyboard.h"
#include "screen/writer.h"

// Slot 1 still holds the action name, slot 2 option 1; every shift
// brings the next message word into slot `message`. The texts stay where
// the command tail holds them: nothing the actions call writes there.
const char* take_option_and_prompt(const char* otherwise, u32 message)
{
    const char* first = *arg(2) ? arg(2) : otherwise;
    while (*arg(message)) {
        write_text(arg(message));
        output_byte(' ');
        arg_shift();
    }
    return first;
}

// Out of line, so that each caller makes one call of one argument.
__attribute__((noinline)) const char* take_option_and_prompt(const char* otherwise)
{
    return take_option_and_prompt(otherwise, 3);
}
