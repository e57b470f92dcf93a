// The KeyFeeder: answers INT 16h from a key text while SENDKEY's program
// runs, then takes itself off once the last key has been handed out.
//
// Elements of a key text: \\ is the backslash key; a backslash and digits
// is the key word of that value (modulo 65536; character low, scan code
// high), except 300, which is a pause of 256 keyboard checks; a backslash
// before anything else is the key word 0; any other byte is that
// character.
#ifndef ZOLV_LAUNCH_KEY_FEEDER_H
#define ZOLV_LAUNCH_KEY_FEEDER_H

#include "frame/types.h"

extern TextVar KeyText;
extern const char* KeyPosition;            // next element in KeyText
extern u8 PauseCounter;
// Where the handler passes on what it does not answer itself. The
// interrupt entry reaches it through CS.
extern FarAddress PreviousKeyboardHandler;

// Hooks INT 16h with a copy of `text`; does nothing when already hooked.
void feeder_install(const char* text);
// Takes the KeyFeeder off INT 16h if the vector still points at it.
void feeder_remove();

// The entry's far address (frame: launch/feeder_entry.S), offset in the
// low half, segment in the high half.
extern "C" u32 feeder_handler_address();

// Answer bits above the key word.
enum : u32 {
    FeederKeyWaiting = 0x10000,   // check: a key is waiting
    FeederPassOn = 0x20000,       // no key left: the previous handler answers
};
// One read (function bit 0 clear) or check (bit 0 set), called by the
// interrupt entry with AH; the key word in the low 16 bits. A read that
// hands out the last key puts the previous handler back.
extern "C" u32 feeder_answer(u16 function);

#endif
