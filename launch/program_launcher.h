// The ProgramLauncher: runs a program by name as the command processor
// would find it.
#ifndef ZOLV_LAUNCH_PROGRAM_LAUNCHER_H
#define ZOLV_LAUNCH_PROGRAM_LAUNCHER_H

#include "frame/types.h"

// A drive ("D:") becomes the current drive and nothing runs. Otherwise
// `name` is tried in the current directory (with .com, then .exe, when it
// has no extension), then in every PATH directory, then handed to COMSPEC
// with /C; a name with another extension (FOO.BAT) goes straight to
// COMSPEC. `tail` is the argument text ended by a CR, with one free byte
// before it: trailing blanks become CRs and the length is written into
// that byte.
void run_program(const char* name, char* tail);

enum { FcbSize = 37, CandidateCapacity = 64, ProcessorPathCapacity = 60 };
extern u8 FirstFcb[FcbSize];
extern u8 SecondFcb[FcbSize];

// The first two words of a DOS tail (`length` characters) as FCBs.
void parse_fcbs(const char* text, u16 length);

#endif
