#include "floor/dos_services.h"
#include "input/keyboard.h"
#include "screen/output.h"

// An extended key arrives as 0 and then its scan code.
__attribute__((noinline)) u8 read_key()
{
    output_flush();   // the prompt is seen before the key is awaited
    u8 key = dos_input_no_echo();
    if (key == 0)
        dos_input_no_echo();
    return key;
}
