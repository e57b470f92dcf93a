// The ArgumentList: the command tail split in place into at most 20
// NUL-terminated texts, read by the actions through frame/action.h.
#ifndef ZOLV_FRAME_ARGUMENTS_H
#define ZOLV_FRAME_ARGUMENTS_H

#include "frame/action.h"

enum { ArgumentSlots = 20 };

void split_command_tail();

#endif
