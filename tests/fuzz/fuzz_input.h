// How the fuzz target reads one input: the machine a run meets and the
// command tail it is given. Kept apart from the checks so the seed
// corpus and the host tests that replay a found case build the same
// machine.
#ifndef ZOLV_TESTS_FUZZ_FUZZ_INPUT_H
#define ZOLV_TESTS_FUZZ_FUZZ_INPUT_H

#include <string>
#include <vector>

#include "tests/fake/fake_machine.h"

namespace fuzz {

// An input is parts separated by FFh bytes, each optional:
//   0 settings: layout, how the shell's environment is filled, sizes
//   1 command tail (mapped, see tail_from)
//   2 extra shell environment entries, separated by LF
//   3 PATH value     4 COMSPEC value     5 keyboard input
//   6 files, one path per LF (a trailing '\' makes a directory, a
//     leading '*' a program that Load and Execute runs, a leading '!'
//     and a digit one that fails to load with that error, where 0 is
//     11 and 9 is 3; '?' and a letter a drive that is not ready; a
//     leading '@' a device entry, as Find First answers device names)
//   7 INT 16h functions the first child program that runs calls
// Settings: 0 flags (layout, fill, own environment, shell field, EMS),
// 1 shell environment size, 2 EMS, 3 spare bytes, 4 clock step (seconds less one), 5 the
// child's return code, 6 programs (bit 0: COMSPEC runs, bit 1: every
// file runs, bit 2: the child hooks INT 16h, bit 3: it stays resident,
// bit 4: INT 16h is stale at the core's entry, bit 5: no swappable data
// area, bit 6: INT 16h at a dead core's entry in a free block), 7 the
// program's memory block (see decode), 8 standard output (bits 0-1: a
// file, the console, NUL, the console; bits 2-3: no ANSI driver, one that
// answers, a silent one, none; bits 4-5: standard input the console, a
// file holding the keyboard input, NUL, the console), 9 the fault (0 none, 1 critical error,
// 2 Ctrl-C), 10 the fault point, 11 the system's answer (bits 0-1), Fail
// not offered (bit 2), BREAK ON (bit 3), 12 when not 0 the tail as a
// caller made it, with this length byte, the text, and (13 bit 0 clear)
// a CR; the tail's 128 bytes are filled up with the text again.
enum : unsigned char { PartEnd = 0xFF };
enum : unsigned { PartCount = 8 };

// Fill styles of the shell's environment (settings byte 0, bits 2-4).
enum Fill {
    AsGiven,
    Empty,          // no entries at all
    Full,           // the terminator is the block's last byte
    OneShort,       // one byte more would make it full
    NearlyFull,     // a few bytes to spare (settings byte 3)
    LowerCase,      // names of the given entries in lower case
    VeryLong,       // every given entry padded to 127 characters
};

struct Input {
    fake::Setup setup;
    Fill fill = AsGiven;
};

// Bytes F0h to FAh stand for an action name and a blank, E0h to EFh for
// separators, quotes, escapes and program names; FEh for FFh; everything else is itself. The
// result is cut at 126 characters, as DOS cuts a tail.
std::string tail_from(const std::string& part);

Input decode(const unsigned char* data, size_t size);

// The action names in the order of bytes F0h to FAh.
extern const char* const ActionNames[11];

}  // namespace fuzz

#endif
