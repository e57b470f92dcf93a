// The one 16-bit value that a step hands to the steps after it.
#ifndef ZOLV_TEXT_STATUS_WORD_H
#define ZOLV_TEXT_STATUS_WORD_H

#include "frame/types.h"

extern u16 StatusWord;

// The StatusWord as unsigned decimal text, 0 to 65535.
void status_to_text(TextVar& destination);

#endif
