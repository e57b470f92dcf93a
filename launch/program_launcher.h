// The ProgramLauncher: finds a program by name as the command processor
// would, and prepares the resident core to run it.
#ifndef ZOLV_LAUNCH_PROGRAM_LAUNCHER_H
#define ZOLV_LAUNCH_PROGRAM_LAUNCHER_H

#include "launch/resident_core.h"

// A drive ("D:") becomes the current drive and nothing is to run.
// Otherwise `name` is looked for in the current directory (with .com,
// then .exe, when it has no extension), then in every PATH directory;
// when no file is there, or the name has another extension (FOO.BAT),
// COMSPEC is to run it with /C. The search looks at the files and loads
// nothing; a critical error during it counts as Fail (the directory is
// skipped). The area's tail text holds the arguments ended by a CR;
// trailing blanks become CRs. Fills the core's path, parameter block and
// environment to free and the area's FCBs and tail. The path is built
// after the core's key words, which must be in place.
enum Prepared { ProgramFound, DriveSelected, NoProcessor };
Prepared prepare_program(const char* name, ResidentCore& core, PrefixArea& area);

// Copies `text` without its NUL to `to`; returns the byte after it.
char* append_text(char* to, const char* text);

enum { CandidateCapacity = 64, ProcessorPathCapacity = 60 };

#endif
