// Included (with clang's -include) into every program source of the fuzz
// build: gathers the program's own globals into two sections, so that
// fake::reset_program_globals can give each in-process run the globals
// a fresh load has. The linker marks the sections' bounds with
// __start_ and __stop_ symbols.
#pragma clang section bss = "zolv_bss" data = "zolv_data"
