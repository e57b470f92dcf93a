// What an action may use of the frame above it: its options, the usage
// screen for a mistake, and its own entry, which dispatch calls. Each
// action reads its options from the ArgumentList and returns; dispatch
// then ends the program through program_exit. Libraries (text/,
// environment/, the writer and output of screen/) never include this.
#ifndef ZOLV_FRAME_ACTION_H
#define ZOLV_FRAME_ACTION_H

#include "floor/types.h"

// Slot 1 is the next argument not yet consumed; the text of slot n, 1 to
// 20, never null.
const char* arg(u16 n);
// Drops slot 1. Slot 20 always receives the empty text, so a loop over
// the options until an empty one always ends.
void arg_shift();

// The mistakes an action can make, each as its action's place among the
// eleven (BOX 1 to STATUS 11) times 8, plus what it needed: 0 a type,
// 1 keys, 2 seconds, 3 a colour, 4 a program.
enum Mistake : u8 {
    UnknownAction = 0,
    BoxNeedsType = 1 * 8 + 0,
    ChooseNeedsKeys = 3 * 8 + 1,
    ChooseNeedsSeconds = 3 * 8 + 2,
    ChooseNeedsKey = 3 * 8 + 1,   // a default not among the keys, always named
    ColorNeedsColour = 4 * 8 + 3,
    SendkeyNeedsKeys = 10 * 8 + 1,
    SendkeyNeedsProgram = 10 * 8 + 4,
};

// A mistake's line, then the line end: "ZOLV: unknown action WORD" for
// UnknownAction, else "ZOLV: ACTION does not know the word WORD", or
// "ZOLV: ACTION needs NEEDED" for an empty `word`. The user's word is
// written as it stands, backslashes and all. An action that has written
// it returns to dispatch, which ends the run.
void show_mistake(Mistake mistake, const char* word);
// The usage screen, with the mistake's line after its clear unless it is
// UnknownAction with an empty `word` (no action given at all).
void show_usage(Mistake mistake, const char* word);

// The output handed to DOS, then DOS Terminate with `code` as the return
// code (ERRORLEVEL): the one way out, which dispatch takes with 0 after
// an action returns. (A run whose program ran ends in the resident core
// instead.)
[[noreturn]] void program_exit(u8 code);

// The eleven actions, one per file in their subsystems' folders.
void action_box();        // screen/box.cpp
void action_calc();       // calc/calc.cpp
void action_choose();     // input/choose.cpp
void action_color();      // screen/color.cpp
void action_getkey();     // input/getkey.cpp
void action_getstring();  // input/getstring.cpp
void action_hold();       // input/hold.cpp
void action_locate();     // screen/locate.cpp
void action_say();        // screen/say.cpp
void action_sendkey();    // launch/sendkey.cpp
void action_status();     // status/status.cpp

#endif
