// The console without an ANSI driver: where standard output is the
// console and nothing there acts on escape sequences, the writer hands
// its bytes to console_write, which performs the sequences itself
// through the BIOS and puts the rest on the screen as DOS's console
// would, so the screen ends as a driver would have left it.
#ifndef ZOLV_SCREEN_CONSOLE_H
#define ZOLV_SCREEN_CONSOLE_H

#include "floor/types.h"

// True when the bytes are to go to console_write rather than to DOS.
// Decided at the first call of the run: standard output a file or a
// device other than the console, or a driver that answers the
// installation check, say no at once; otherwise one ESC written through
// DOS at the top-left cell shows whether something swallows it. The
// cell, the cursor and a driver's state are left as they were.
bool console_takes_output();

// Cursor position (H, f), cursor up, down, forward, back (A B C D), save
// and restore (s u), erase display (J), erase to the line end (K) and
// graphic rendition (m); any other sequence is dropped. BEL, BS, TAB,
// LF and CR act as on DOS's console, lines wrap after the last column
// and the screen scrolls up from the bottom row, the new row in the
// current attribute. A sequence may go on in the next call, and so may
// a run of text, which reaches the BIOS in one call.
void console_write(const u8* bytes, u16 count);
// After console_write: the cursor placed as ESC [ row ; column H
// places it, with no sequence to read; false, and nothing done, while a
// sequence is under way.
bool console_place_cursor(u8 row, u8 column);
// The text still pending to the BIOS, the cursor placed and the state
// saved: the screen as a driver would have left it.
void console_finish();

// Where the state that a driver would keep between programs lasts: the
// current attribute and the saved cursor position, in the last four
// bytes of the BIOS area that programs share (0040:00FC), with a check
// byte so that what another program left there is not taken for it.
enum : u16 { LastingSegment = 0x0040, LastingOffset = 0x00FC };

#endif
