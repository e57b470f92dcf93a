#include "launch/key_feeder.h"

#include "frame/dos_services.h"
#include "text/decimal.h"
#include "text/text_ops.h"

TextVar KeyText;
const char* KeyPosition;
u8 PauseCounter;
FarAddress PreviousKeyboardHandler;

namespace {

enum : u8 { KeyboardVector = 0x16 };
enum : u32 { Pause = 0x40000 };

bool is_ours(FarAddress vector)
{
    return ((u32)vector.segment << 16 | vector.offset) == feeder_handler_address();
}


// The key word (or Pause) of the element at `p`; moves `p` past it. `p`
// must not be at the text's NUL.
u32 take_element(const char*& p)
{
    u32 word = (u8)*p++;
    if (word == '\\') {
        if (*p == '\\') {
            ++p;
        } else if (*p >= '0' && *p <= '9') {
            word = (u16)digits_value(p);
            if (word == 300)
                word = Pause;
        } else {
            word = 0;
        }
    }
    return word;
}

// Runs inside the keyboard interrupt, possibly inside DOS: the table
// entry is written directly rather than through DOS.
void take_off()
{
    FarAddress vector = {far_read16(0, KeyboardVector * 4),
                         far_read16(0, KeyboardVector * 4 + 2)};
    if (is_ours(vector))
        vector_write(KeyboardVector, PreviousKeyboardHandler);
}

}  // namespace

extern "C" u32 feeder_answer(u16 function)
{
    bool check = function & 1;
    for (;;) {
        if (*KeyPosition == 0) {
            if (!check)
                take_off();
            return FeederPassOn;
        }
        const char* next = KeyPosition;
        u32 word = take_element(next);
        if (word != Pause) {
            if (check)
                return word | FeederKeyWaiting;
            KeyPosition = next;
            if (*next == 0)
                take_off();
            return word;
        }
        if (check) {
            if (--PauseCounter == 0)
                KeyPosition = next;
            return 0;
        }
        // A read never waits: the pause is dropped.
        PauseCounter = 0;
        KeyPosition = next;
    }
}

void feeder_install(const char* text)
{
    FarAddress vector = dos_get_vector(KeyboardVector);
    if (is_ours(vector))
        return;
    PreviousKeyboardHandler = vector;
    KeyPosition = KeyText.c;
    text_copy(text, KeyText);
    u32 handler = feeder_handler_address();
    dos_set_vector(KeyboardVector, FarAddress{(u16)handler, (u16)(handler >> 16)});
}

void feeder_remove()
{
    if (!is_ours(dos_get_vector(KeyboardVector)) ||
        (PreviousKeyboardHandler.offset | PreviousKeyboardHandler.segment) == 0)
        return;
    dos_set_vector(KeyboardVector, PreviousKeyboardHandler);
}
