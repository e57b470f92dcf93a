// Operations on NUL-terminated texts and the program's shared buffers.
#ifndef ZOLV_TEXT_TEXT_OPS_H
#define ZOLV_TEXT_TEXT_OPS_H

#include "floor/types.h"

// Only the letters a to z are folded to A to Z.
bool text_equal_nocase(const char* a, const char* b);
// Bytes before the NUL, a CR counted like any other byte. Full width,
// so that no caller widens it to index or add with.
u32 text_bytes(const char* text);

// a to z to A to Z, any other byte as it is. The byte is taken unsigned:
// a char argument would be sign-extended at every call.
char fold_letter(u8 c);
// fold_letter(a) == fold_letter(b).
bool same_letter(u8 a, u8 b);

// The actions' own values; each action names the ones it uses by role.
enum { GeneralTextCount = 2 };
extern TextVar GeneralText[GeneralTextCount];

// The shared empty text: what every unfilled argument slot refers to.
extern const char EmptyText[1];

#endif
