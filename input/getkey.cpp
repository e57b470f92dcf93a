// GETKEY: one key, unseen, into a variable (KEY by default): its
// character with a to z upper-cased, then one blank. Enter gives a single
// blank; Ctrl+J and the extended keys give the empty value, which
// removes the variable.
#include "environment/env_store.h"
#include "frame/action.h"
#include "input/keyboard.h"
#include "text/text_ops.h"

void action_getkey()
{
    const char* name = take_option_and_prompt("key");
    TextVar& value = GeneralText[0];

    // An extended key, whose scan code no value shows, reads as 0.
    // The value is still all NULs, as the program was loaded.
    u8 key = read_key();
    if (key != 0 && key != '\n') {
        value.c[0] = fold_letter(key);
        value.c[1] = ' ';
    }
    // Enter's CR stays in the first place: the value starts after it.
    env_set(name, value.c + (key == '\r'));
}
