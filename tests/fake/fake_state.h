// The fake machine's state, shared by the fake service files. It lives in
// one shared mapping, so a forked run's effects stay visible to the test
// that started it; hence fixed arrays only.
#ifndef ZOLV_TESTS_FAKE_FAKE_STATE_H
#define ZOLV_TESTS_FAKE_FAKE_STATE_H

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

    u8 output[OutputLimit];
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
    bool child_hooks_keyboard;
    bool child_stays_resident;
    u16 child_prefix;               // while a child runs; 0 otherwise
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
    u16 core_end;                   // offset past the core once in place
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
    FarAddress keyboard_vector_at_exec;
    FarAddress keyboard_vector_before;

    u32 far_accesses;

    Output output_to;
    Driver driver;
    u8 driver_phase;                // the fake driver's place in a sequence
    u32 beeps;
    u32 cell_writes;                // BIOS calls that wrote cells (09h, 13h)

    char failure[256];
};

Machine& machine();
u32 linear(u16 segment, u16 offset);
[[noreturn]] void fail(const char* why);   // records the failure and ends the run

// A point where DOS may meet a critical error or check for Ctrl-C; what
// the handlers decided. `disk` points can meet a critical error.
enum class PointOutcome { Go, Failed, ChildEnded };
PointOutcome fault_point(bool disk);
// Ctrl-C now: INT 23h and the handler it leads to.
PointOutcome ctrl_c();
// A critical error now: the answer the INT 24h chain gives (Abort from
// the system ends the current program; Retry goes on).
PointOutcome critical_error();
// DOS ends ZOLV's process: vectors from the prefix, its blocks freed
// unless it stays resident; the run is over.
[[noreturn]] void end_process(Termination how);
// The current program per the swappable data area.
u16 current_program();
// Reads of the core by its own code: they must lie in a used block.
u8 core_read8(u16 segment, u16 offset);
u16 core_read16(u16 segment, u16 offset);
void core_write8(u16 segment, u16 offset, u8 value);
void core_write16(u16 segment, u16 offset, u16 value);
// The core's take_off: INT 16h back if it still points at the entry.
void core_take_off(u16 segment);
// Blocks owned by `owner`, their bytes with headers.
u32 bytes_owned(u16 owner);
bool allocated(u32 linear_address);
// Whether `path` names a device entry of the files (as Find First
// answers device names).
bool names_device(const char* path);
// Load and Execute as the core calls it, from the core in place.
void exec_from_core(u16 segment);

// Set-up pieces kept in the files that simulate them.
void install_files(const Setup& setup);
void install_programs(const Setup& setup);
void install_screen(const Setup& setup);
// One byte of DOS character output as the console shows it.
void console_shows(u8 c);

}  // namespace fake

#endif
