// CHOOSE variable keys seconds default message: the message, then one of
// the keys, in either case, within the seconds (0: no limit) or else the
// default. The key is shown, the line ended, the key stored in upper case
// (CHOICE by default) and its place among the keys, from 1, becomes the
// exit code. Other keys beep. With standard input not the console, its
// bytes are read in place of keys, and its end (NUL's at once) stands
// for the time running out.
#include "environment/env_store.h"
#include "floor/dos_services.h"
#include "frame/action.h"
#include "input/keyboard.h"
#include "screen/output.h"
#include "screen/writer.h"
#include "text/decimal.h"
#include "text/text_ops.h"

// The place of `key` among `keys`, letters in either case, from 1; 0 for
// none (never for 0, which no option holds).
static u32 key_place(const char* keys, u32 key)
{
    for (u32 i = 0; keys[i]; ++i)
        if (same_letter((u8)keys[i], (u8)key))
            return i + 1;
    return 0;
}

// Device information bits of standard input.
enum : u16 { Device = 0x80, NulDevice = 0x04, ConsoleInput = 0x01 };

void action_choose()
{
    const char* keys = arg(3);
    const char* seconds = arg(4);
    const char* fallback = arg(5);
    if (!*keys)
        return show_mistake(ChooseNeedsKeys, keys);   // the empty text
    const Digits limit = digits_bounded(seconds);
    // No digit read leaves the end where the text starts.
    if (limit.end == seconds || *limit.end || limit.value > 0xFFFF)
        return show_mistake(ChooseNeedsSeconds, seconds);
    u32 place = 0;   // the default's, for the time running out
    if (*fallback) {
        place = key_place(keys, (u8)*fallback);
        if (!place || fallback[1])
            return show_mistake(ChooseNeedsKey, fallback);
    }

    const char* name = take_option_and_prompt("choice", 6);
    // 18.2 ticks a second (1165 / 64 = 18.203).
    u32 ticks = limit.value * 1165 >> 6;
    const u16 input = dos_device_info(0);
    const bool console = (input & (Device | ConsoleInput)) == (Device | ConsoleInput);
    // Input from NUL counts as run out at once: DOSBox 0.74 reads zeros
    // from it for ever. (Only the console's input uses the ticks.)
    if (!console && (input & (Device | NulDevice)) == (Device | NulDevice))
        ticks = TimeUp;
    for (;;) {
        u32 key;
        if (console) {
            ticks = key_within(ticks, TimerTicks);
            if (ticks == TimeUp)
                break;
            key = read_key();
        } else if (ticks == TimeUp || (key = dos_read_input()) == InputEnded) {
            break;
        }
        if (const u32 found = key_place(keys, key)) {
            place = found;
            break;
        }
        output_byte(7);
    }
    // The value's second byte is still 0, as the program was loaded.
    TextVar& value = GeneralText[0];
    if (place) {
        value.c[0] = fold_letter((u8)keys[place - 1]);
        output_byte((u8)value.c[0]);
    }
    write_plain("\n\r");
    env_set(name, value.c);
    program_exit(place);
}
