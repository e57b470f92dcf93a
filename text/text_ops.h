// Operations on NUL-terminated texts and the program's shared buffers.
#ifndef ZOLV_TEXT_TEXT_OPS_H
#define ZOLV_TEXT_TEXT_OPS_H

#include "frame/types.h"

// Copies into a TextVar never write past it: a source longer than 127
// characters is cut after its 127th character.
void text_copy(const char* source, TextVar& destination);
void text_append(const char* source, TextVar& destination);

// Only the letters a to z are folded to A to Z.
bool text_equal_nocase(const char* a, const char* b);
void text_upper(TextVar& text);
// Bytes before the first NUL or CR.
u16 text_length(const char* text);
// Bytes before the NUL, a CR counted like any other byte.
u16 text_bytes(const char* text);

char fold_letter(char c);

// The text under test, or composed just before it is written.
extern TextVar ScratchText;
// Intermediate texts of CALC, COLOR and STATUS.
extern TextVar WorkText[2];
// The actions' own values; each action names the ones it uses by role.
enum { GeneralTextCount = 2 };
extern TextVar GeneralText[GeneralTextCount];

// The shared empty text: what every unfilled argument slot refers to.
extern const char EmptyText[1];

#endif
