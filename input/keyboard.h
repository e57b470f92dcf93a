// Keyboard input and waits, and the prompt that the interactive actions
// write before them.
#ifndef ZOLV_INPUT_KEYBOARD_H
#define ZOLV_INPUT_KEYBOARD_H

#include "floor/types.h"

// DOS line input with DOS's own editing keys, at most 127 characters;
// returns the line without its CR, which stays until the next call, and
// the cursor moves to the start of the next line.
const char* read_line_console();

// The next key from standard input, not shown, once the output has
// reached DOS: its character, or 0 for an extended key, whose scan code
// is read and dropped.
u8 read_key();

// What a wait counts changes of: DOS's seconds field, or the BIOS's
// timer ticks.
enum Clock { ClockSeconds, TimerTicks };

// Waits until a character is waiting at standard input, which stays
// unread, or until the clock has changed `changes` times (0 sets no
// limit). Returns the changes still to come, for a later call to go on
// with (0 stays 0), or TimeUp when they have all come.
enum : u32 { TimeUp = 0xFFFFFFFF };
u32 key_within(u32 changes, Clock clock);

// Waits until the clock's seconds field has changed n times, n being
// the low 16 bits of the number in `seconds` (so -1 waits 65535 changes
// and 65536 none), or until a character is waiting at standard input,
// which stays unread. n = 0 returns at once.
void wait_seconds_or_key(const char* seconds);

// Writes the options from slot `message` on up to the first empty one,
// each followed by one blank and with its escapes resolved, consuming
// them (no line end); returns option 1, or `otherwise` when it is empty.
const char* take_option_and_prompt(const char* otherwise, u32 message);
// The same with the message from option 2 on (slot 3), as most actions
// that prompt have it: one call of one argument at each of them.
const char* take_option_and_prompt(const char* otherwise);

#endif
