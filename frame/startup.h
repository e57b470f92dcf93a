// Start-up and dispatch; the way out is program_exit (frame/action.h).
#ifndef ZOLV_FRAME_STARTUP_H
#define ZOLV_FRAME_STARTUP_H

#include "floor/types.h"

// Called by the entry code with the stack set up and the bss cleared:
// splits the tail, sets up memory, runs one action, ends the program.
extern "C" [[noreturn]] void zolv_main();

// Runs the action that argument 1 names, or the usage screen.
void dispatch();

#endif
