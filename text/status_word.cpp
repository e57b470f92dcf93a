/*
 * Holds the shared status value and writes it out as decimal.
 */
#include "text/status_word.h"

#include "text/decimal.h"

u16 StatusWord;

void status_to_text(TextVar& destination)
{
    unsigned_to_text(StatusWord, destination.c);
}
