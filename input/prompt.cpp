#include "frame/action.h"
#include "input/keyboard.h"
#include "screen/writer.h"
#include "text/text_ops.h"

// Slot 1 still holds the action name, slot 2 option 1; every shift
// brings the next message word into slot `message`.
void take_option_and_prompt(TextVar& first, const char* otherwise, u16 message)
{
    text_copy(*arg(2) ? arg(2) : otherwise, first);
    while (*arg(message)) {
        write_text(arg(message));
        output_byte(' ');
        arg_shift();
    }
}
