// Start-up and dispatch; the way out is program_exit (frame/action.h).
#ifndef ZOLV_FRAME_STARTUP_H
#define ZOLV_FRAME_STARTUP_H

#include "floor/types.h"

// Called by the entry code with the stack set up and the bss cleared:
// splits the tail, sets up memory, runs one action, ends the program.
extern "C" [[noreturn]] void zolv_main();

// Runs the action that argument 1 names, or the usage screen.
void dispatch();

// The frame's words: the line end, the action names, what an action
// may need, the rest of a mistake's line, the screen's clear and two
// options of the usage screen.
enum FrameWord : u8 {
    LineEnd,
    BoxName, CalcName, ChooseName, ColorName, GetkeyName, GetstringName,
    HoldName, LocateName, SayName, SendkeyName, StatusName,
    AType, Keys, Seconds, AColour, AProgram,
    ZolvColon, UnknownActionText, DoesNotKnow, Needs, ClearScreen,
    VariableOption, MessageOption,
};
const char* frame_word(FrameWord n);

#endif
