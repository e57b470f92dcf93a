// Start-up, dispatch and the one way out of the program.
#ifndef ZOLV_FRAME_STARTUP_H
#define ZOLV_FRAME_STARTUP_H

#include "floor/types.h"

// Called by the entry code with the stack set up and the bss cleared:
// splits the tail, sets up memory, runs one action, ends the program.
extern "C" [[noreturn]] void zolv_main();

// Runs the action that argument 1 names, or the usage screen.
void dispatch();

// The output handed to DOS, then DOS Terminate with return code 0. (A
// run whose program ran ends in the resident core instead.)
[[noreturn]] void program_exit();

#endif
