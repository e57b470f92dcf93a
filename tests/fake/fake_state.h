// The fake machine's state, shared by the fake service files. It lives in
// one shared mapping, so a forked run's effects stay visible to the test
// that started it; hence fixed arrays only.
#ifndef ZOLV_TESTS_FAKE_FAKE_STATE_H
#define ZOLV_TESTS_FAKE_FAKE_STATE_H

#include <setjmp.h>

#include "tests/fake/fake_machine.h"

namespace fake {

enum : unsigned {
    GuardBytes = 64 * 1024,        // real mode reaches up to 10FFEFh
    OutputLimit = 256 * 1024,
    KeyLimit = 4096,
    KeyboardCallLimit = 64,
    PathLength = 128,
    FileLimit = 256,
    RunnableLimit = 32,
    ExecLimit = 64,
    ChildKeyboardLimit = 1024,
    LoadErrorLimit = 16,
    ChainStart = 0x0900,            // first memory control block
    MemoryTop = 0xA000,
};
enum : u32 { FarAccessLimit = 200000000 };
// Where the program's prefix lies unless the blocks below it reach
// higher: from 30A0h, the first segment that puts the start of a page of
// 4 KB at the paragraph where the program's bss begins, so that no page
// holds both code and the data the program writes (the emulator takes a
// slow path for every write into a page it has translated code from).
u16 program_prefix_wanted();
// The stack of the host's own interrupt calls when no child runs: in the
// monochrome adapter's memory, which nothing else uses.
const FarAddress ScratchStack = {0x0800, 0xB000};

struct FileState {
    char path[PathLength];
    u32 size;
    u8 attributes;
};

struct DriveState {
    bool exists;
    DiskFree free;
    char current_directory[PathLength];
};

struct ExecRecord {
    char path[PathLength];
    u16 environment;
    u8 tail[128];
    u8 first_fcb[16];
    u8 second_fcb[16];
};

struct Machine {
    u8 memory[MemorySize + GuardBytes];

    u32 output_length;
    bool output_overflow;
    u32 output_writes;              // write-to-handle calls
    // The output that had reached DOS at each keyboard call.
    u32 output_at_keyboard[KeyboardCallLimit];
    u32 keyboard_calls;
    int exit_code;
    bool terminated;

    u8 keys[KeyLimit];
    u32 key_count;
    u32 key_read;
    bool keyboard_overrun;
    u32 keys_typed_at;
    Input input_from;

    u32 clock_hundredths;
    u32 clock_at_start;
    u16 clock_step;
    u16 date_step;
    DosDate date;

    u16 program_prefix;
    u16 shell_prefix;
    u16 shell_environment;
    u16 secondary_prefix;
    u16 secondary_environment;

    u8 current_drive;
    DriveState drives[26];
    FileState files[FileLimit];
    u32 file_count;
    void* dta;                      // the child's own pointer
    // The search that Find Next continues: the directory searched as
    // "C:\DOS" ("C:" for the root), the name as an 8.3 mask of 11
    // characters, the attributes asked for.
    char search_directory[PathLength];
    char search_mask[11];
    u8 search_attributes;
    u32 search_next;                // index of the next file to test
    bool search_active;

    bool ems_status_called_without_manager;
    u8 ems_status;
    u8 ems_page_count_status;
    u16 ems_free_pages;

    char runnable[RunnableLimit][PathLength];
    u32 runnable_count;
    char load_error_path[LoadErrorLimit][PathLength];
    u8 load_error[LoadErrorLimit];
    u32 load_error_count;
    bool not_ready[26];
    u16 ticks_per_keyboard_call;
    u8 child_return_code;
    u16 shift_state;
    bool child_hooks_keyboard;
    bool child_stays_resident;
    u16 child_prefix;               // while a child runs; 0 otherwise
    u16 child_block;                // the first child's, 0 before one ran
    u32 load_requests;              // Load and Execute calls, whatever came of them
    u8 return_mode;                 // how the last child ended, as 4Dh tells
    // INT 16h, 23h and 24h as the first child found them when it started.
    FarAddress child_found[3];
    FarAddress child_previous_keyboard;
    Fault fault;
    u32 fault_at;
    u32 fault_points;               // passed so far
    Answer system_answer;
    bool fail_allowed;
    bool break_on;
    bool no_swappable_data_area;
    Termination termination;
    bool reached_dead_handler;
    u16 dead_feeder;                // its segment, 0 for none
    u32 bytes_held_at_exec;
    ExecRecord exec_calls[ExecLimit];
    char searches[ExecLimit][PathLength];   // Find First patterns
    u32 search_count;
    u32 exec_count;
    u8 child_keyboard[ChildKeyboardLimit];
    u32 child_keyboard_count;
    KeyboardAnswer child_answers[ChildKeyboardLimit];
    u32 child_answer_count;
    bool child_ran;
    bool break_ends_program;        // the system's INT 23h handler ran
    FarAddress keyboard_vector_at_exec;
    FarAddress keyboard_vector_before;

    u32 far_accesses;
    // INT 16h answers not fed: the BIOS's, a dead core's, the core's no-key
    // stand-in for a lost handler.
    u32 unfed_keyboard_answers;

    Output output_to;
    Driver driver;
    u8 driver_phase;                // the fake driver's place in a sequence
    u32 beeps;
    u32 cell_writes;                // BIOS calls that wrote cells (09h, 13h)

    char failure[256];
    // Last, so that a set-up need not clear it: output_length bounds it.
    u8 output[OutputLimit];
};

Machine& machine();
u32 linear(u16 segment, u16 offset);
[[noreturn]] void fail(const char* why);   // records the failure and ends the run
// Where fail() and the end of the process jump: set by the emulator
// around each answer of the host; null outside a run.
extern jmp_buf* run_end;

// The registers of an interrupt call, in and out.
struct Registers {
    u16 ax, bx, cx, dx, si, di, bp, ds, es;
    u16 flags;
};
enum : u16 { CarryFlag = 0x0001, ZeroFlag = 0x0040 };
// Enters interrupt `vector` as the CPU does (flags, CS and IP pushed on
// the stack at `stack`, or below the current one when it is {0, 0}) and
// runs the emulated machine until the handler returns; `r` then holds
// what it returned. The other registers are as before the call.
void call_interrupt(u8 vector, Registers& r, FarAddress stack);
// Code the host writes into memory: the emulator forgets what it had
// translated there.
void code_written(u32 linear_address, u32 bytes);

// A point where DOS may meet a critical error or check for Ctrl-C; what
// the handlers decided. `disk` points can meet a critical error.
enum class PointOutcome { Go, Failed, ChildEnded };
PointOutcome fault_point(bool disk);
// Ctrl-C now: DOS calls INT 23h; the system's handler ends the current
// program, one that returns lets DOS go on.
PointOutcome ctrl_c();
// A critical error now: DOS calls INT 24h and acts on its answer (Abort
// ends the current program; Retry and Ignore go on).
PointOutcome critical_error();
// DOS ends ZOLV's process: vectors from the prefix, its blocks freed
// unless it stays resident; the run is over.
[[noreturn]] void end_process(Termination how);
// The current program per the swappable data area.
u16 current_program();
// Reads by the core of the data it hands DOS: they must lie in a used
// block.
u8 core_read8(u16 segment, u16 offset);
u16 core_read16(u16 segment, u16 offset);
// The BIOS's tick count at 0040:006Ch as the core reads it (a 32-bit
// word of its own, from Setup::bios_ticks), and the timer moving it on.
u32 tick_count();
void advance_ticks(u32 ticks);
// Blocks owned by `owner`, their bytes with headers.
u32 bytes_owned(u16 owner);
bool allocated(u32 linear_address);
// Load and Execute (4B00h): the path at `path`, the parameter block at
// `block`; false with DOS's error in `error` when nothing ran.
bool exec(FarAddress path, FarAddress block, u8* error);
// DOS keeps a program resident (31h): its block cut to `paragraphs`.
[[noreturn]] void keep_resident(u16 paragraphs);
// What the fake's BIOS and system handlers answer, entered with `r`.
void bios_keyboard(Registers& r);
void system_break(Registers& r);
void system_critical(Registers& r);
void dead_core(Registers& r);
// What a run left behind; `failure` is set when it did not end well.
Result collect(std::string failure, bool with_memory);
// Whether `path` names a device entry of the files (as Find First
// answers device names).
bool names_device(const char* path);

// Set-up pieces kept in the files that simulate them.
void install_files(const Setup& setup);
void install_programs(const Setup& setup);
void install_screen(const Setup& setup);
void install_bios(u16 dead_feeder);
// JMP FAR to the BIOS segment's `bios_offset`, written at `at`.
void far_jump(u32 at, u16 bios_offset);
// One byte of DOS character output as the console shows it.
void console_shows(u8 c);

}  // namespace fake

#endif
