// The KeyFeeder: answers INT 16h from a key text while SENDKEY's program
// runs.
#ifndef ZOLV_LAUNCH_KEY_FEEDER_H
#define ZOLV_LAUNCH_KEY_FEEDER_H

// Takes the KeyFeeder off INT 16h if it is still there.
void feeder_remove();

#endif
