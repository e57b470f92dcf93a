// The program's standard output: bytes are collected here and handed to
// DOS in as few write-to-handle calls as the buffer allows. Whatever must
// reach DOS before something else happens (a keyboard read, a wait, a
// program run, the end of the run) is flushed first.
#ifndef ZOLV_SCREEN_OUTPUT_H
#define ZOLV_SCREEN_OUTPUT_H

#include "floor/types.h"

// Bytes a write hands to DOS at most: the largest frame BOX draws (548
// bytes) takes three writes, the usage screen (892) four, as with 256. A
// larger buffer would cost the memory the program keeps, for little:
// at 240 the block start-up keeps is 14 KB.
enum : u16 { OutputCapacity = 240 };

void output_byte(u8 c);
void output_bytes(const void* data, u32 count);
// Every byte the program writes reaches DOS through this one function.
void output_flush();
// Where the console interpreter takes the output: the bytes before
// performed, then the cursor placed as ESC [ row ; column H would place
// it, the numbers modulo 256 (see console_place_cursor). False, and
// nothing done, elsewhere.
bool output_place_cursor(u8 row, u8 column);

#endif
