// The ten actions, one per file in their subsystems' folders. Each reads
// its options from the ArgumentList and returns; dispatch then ends the
// program through program_exit.
#ifndef ZOLV_FRAME_ACTIONS_H
#define ZOLV_FRAME_ACTIONS_H

void action_box();        // screen/box.cpp
void action_calc();       // text/calc.cpp
void action_color();      // screen/color.cpp
void action_getkey();     // input/getkey.cpp
void action_getstring();  // input/getstring.cpp
void action_hold();       // input/hold.cpp
void action_locate();     // screen/locate.cpp
void action_say();        // screen/say.cpp
void action_sendkey();    // launch/sendkey.cpp
void action_status();     // status/status.cpp

#endif
