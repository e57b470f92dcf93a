// GETKEY: one key, unseen, into a variable (KEY by default): its
// character with a to z upper-cased, then one blank. Enter gives a single
// blank; Ctrl+J and the extended keys give the empty value, which
// removes the variable.
#include "environment/env_store.h"
#include "frame/action.h"
#include "floor/dos_services.h"
#include "input/keyboard.h"
#include "screen/output.h"
#include "text/text_ops.h"

void action_getkey()
{
    TextVar& name = GeneralText[0];
    TextVar& value = GeneralText[1];
    take_option_and_prompt(name, "key");

    // An extended key arrives as 0 and then its scan code, which no
    // value shows.
    output_flush();   // the prompt is seen before the key is awaited
    u8 key = dos_input_no_echo();
    bool extended = key == 0;
    if (extended)
        dos_input_no_echo();

    char* end = value.c;
    if (!extended && key != '\n') {
        if (key != '\r')
            *end++ = fold_letter(key);
        *end++ = ' ';
    }
    *end = 0;
    env_set(name.c, value.c);
}
