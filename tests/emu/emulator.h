// The x86 emulator under the fake machine: Unicorn 2 in 16-bit real mode
// on the fake's own 1 MiB, running the shipped ZOLV.COM (fake::run).
#ifndef ZOLV_TESTS_EMU_EMULATOR_H
#define ZOLV_TESTS_EMU_EMULATOR_H

#include "tests/fake/fake_state.h"

namespace emu {

// Counters of the basic blocks of the program's image that runs enter,
// indexed by the block's offset in the program's segment (from 100h),
// wrapping at `coverage_size`; null for none. The fuzz target points it
// at libFuzzer's extra counters.
extern unsigned char* coverage;
extern unsigned coverage_size;
// Set to 1 at the same index by every run, never cleared: what all runs
// together reached. Null for none.
extern unsigned char* reached;

// The answers of the host, one per interrupt it serves (services.cpp).
void dos(fake::Registers& r);        // INT 21h
void video(fake::Registers& r);      // INT 10h
void clock(fake::Registers& r);      // INT 1Ah
void multiplex(fake::Registers& r);  // INT 2Fh
void ems(fake::Registers& r);        // INT 67h

}  // namespace emu

#endif
