// The ArgumentList: the command tail split in place into at most 20
// NUL-terminated texts. Slot 1 is the next argument not yet consumed.
#ifndef ZOLV_FRAME_ARGUMENTS_H
#define ZOLV_FRAME_ARGUMENTS_H

#include "frame/types.h"

enum { ArgumentSlots = 20 };

void split_command_tail();
// Drops slot 1. Slot 20 always receives the empty text, so a loop over
// the options until an empty one always ends.
void arg_shift();
// The text of slot n, 1 to 20; never null.
const char* arg(u16 n);

#endif
