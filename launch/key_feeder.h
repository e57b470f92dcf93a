// The KeyFeeder: the key text as the key words that the resident core's
// INT 16h entry (launch/resident_core.S) hands out while SENDKEY's
// program runs; once the last one is read, the entry takes itself off.
//
// Elements of a key text: \\ is the backslash key; a backslash and digits
// is the key word of that value (modulo 65536; character low, scan code
// high), except 300, which is a pause of 256 keyboard checks; a backslash
// before anything else is the key word 0; any other byte is that
// character.
#ifndef ZOLV_LAUNCH_KEY_FEEDER_H
#define ZOLV_LAUNCH_KEY_FEEDER_H

#include "launch/resident_core.h"

// Fills the core's key words from `text` and the INT 16h and 23h
// handlers it passes on to, read now. A vector that cannot be a live
// handler (into ZOLV's own block, which was free before ZOLV was loaded,
// or to a ZOLV core's entry, known by its signature, in a block no longer
// that core's) is not chained to: the entry passes on to the core's
// no-key answer instead, and gives the vector back as it was found.
void feeder_prepare(const char* text, ResidentCore& core);

#endif
