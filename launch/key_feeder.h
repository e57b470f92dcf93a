// The KeyFeeder: the key text as the key words that the resident core's
// INT 16h entry (launch/resident_core.S) hands out while SENDKEY's
// program runs; once the last one is read, the entry takes itself off.
//
// Elements of a key text: \\ is the backslash key; a backslash and digits
// is the key word of that value (modulo 65536; character low, scan code
// high), except 300, which is a pause of 256 keyboard checks; \{NAME} is
// a key by name (see key_by_name), \{Wait S} a wait of S seconds; a
// backslash before anything else is the key word 0; any other byte is
// that character with the scan code of its key on a US keyboard.
#ifndef ZOLV_LAUNCH_KEY_FEEDER_H
#define ZOLV_LAUNCH_KEY_FEEDER_H

#include "launch/resident_core.h"

// A key given by name: its BIOS key word, and the shift-state bits (02h
// Shift, 04h Ctrl, 08h Alt) held with it.
struct NamedKey {
    u16 word;
    u8 held;
};

// `name` (`length` characters, without the braces; a closing brace only
// as its first character, as in a key text) as a key: one
// character, or case-blind Enter, Esc, Tab, Backspace, Space, Up, Down,
// Left, Right, Home, End, PgUp, PgDn, Ins, Del or F1 to F12, after any
// of Alt+, Ctrl+ and Shift+. The word is the one functions 00h and 10h
// give for that key (10h's enhanced codes where 00h has none); false
// for a name, or a combination, that no key has.
bool key_by_name(const char* name, u16 length, NamedKey& key);

// The ticks of the BIOS clock (18.2 a second) in `text` (without a
// closing brace), seconds with up to two decimals, rounded up; false
// unless it is such a number of at most LongestWait ticks.
bool wait_ticks(const char* text, u16 length, u16& ticks);

// Turns `text`, of at most KeyWordCapacity characters (as any argument
// of ZOLV's), into the core's key words. Returns null, or where the
// element that names no key begins (its brace; unclosed when its text
// has no closing brace).
const char* feeder_words(const char* text, ResidentCore& core);

// Where the program's path is built: just after the key words.
char* core_path(ResidentCore& core);

// Fills the rest of the core once its words and path are in: the stack
// after the path, the block kept, and the INT 16h and 23h handlers it
// passes on to, read now. A vector that cannot be a live handler (into
// ZOLV's own block, which was free before ZOLV was loaded, or to a ZOLV
// core's entry, known by its signature, in a block no longer that
// core's) is not chained to: the entry passes on to the core's no-key
// answer instead, and gives the vector back as it was found.
void feeder_prepare(ResidentCore& core);

#endif
