// A simulated PC under DOS for the host tests: 1 MiB of memory with an
// interrupt table, a memory control block chain, a command processor's
// prefix and environment, this program's prefix and environment; and
// the console, keyboard, clock, drives, files, expanded memory and child
// programs that the service layer reaches.
//
// fake::run() loads the shipped ZOLV.COM into this memory and runs it
// under an x86 emulator (tests/emu), which hands the interrupts to this
// fake; the service functions of floor/dos_services.h are the same
// fake's answers, for natively compiled tests of single operations.
#ifndef ZOLV_TESTS_FAKE_FAKE_MACHINE_H
#define ZOLV_TESTS_FAKE_FAKE_MACHINE_H

#include <string>
#include <vector>

#include "floor/dos_services.h"
#include "launch/resident_core.h"

namespace fake {

enum : unsigned { MemorySize = 1u << 20 };

// Where the command processor sits, as the DOSes this program meets
// arrange it.
enum class ShellLayout {
    SecondBlock,   // MS-DOS: the shell's prefix is the chain's second block
    BelowChain,    // DOSBox: the shell lies below the first chain block
    FourthBlock,   // FreeDOS: DOS data, DOS code and a free block first
};

struct FileSpec {
    std::string path;        // full path, e.g. "C:\\DOS\\FORMAT.COM"
    unsigned size = 0;
    u8 attributes = 0;       // 10h for a directory, 40h a device entry
};

struct DriveSpec {
    u16 sectors_per_cluster = 0xFFFF;   // FFFFh: the drive does not exist
    u16 free_clusters = 0;
    u16 bytes_per_sector = 0;
    std::string current_directory;      // without drive and leading '\'
};

struct ExecCall {
    std::string path;
    u16 environment = 0;
    std::string tail;                   // length byte, text, CR
    std::string first_fcb;              // the 16 bytes the loader copies
    std::string second_fcb;
    std::vector<std::string> environment_entries;  // of the block passed
};

// What DOS does at a point where it may meet a critical error or check
// for Ctrl-C (Find First, the start of Load and Execute, the load, and
// each INT 16h call of the child): a fault there calls INT 24h or 23h.
enum class Fault { None, CriticalError, CtrlC };
// The system's own critical-error handler's answer, as the user gives it.
enum class Answer { Ignore, Retry, Abort, Fail };
// How the process that ran ZOLV ended, DOS's termination types.
enum class Termination { Normal = 0, CtrlC = 1, CriticalError = 2, Resident = 3 };

// One INT 16h call and its answer.
struct KeyboardAnswer {
    u8 function;
    u16 ax;
    bool zero_flag;
    bool fed;                           // by the KeyFeeder, not the BIOS
    FarAddress vector_after;
    u32 ticks;                          // the BIOS tick count on return
};
// The BIOS keyboard handler in place when the machine starts; it answers
// a read with BiosKeyWord and a check with "nothing waiting". The system's
// Ctrl-C and critical-error handlers end the current program or answer
// as Setup says.
enum : u16 {
    BiosSegment = 0xF000, BiosKeyboardOffset = 0xE82E, BiosKeyWord = 0xB105,
    SystemBreakOffset = 0x1230, SystemCriticalOffset = 0x1240,
};

enum : u8 { ResidentFill = 0x5A, LeftoverFill = 0xE5, ChildFlush = 0xFF };
enum : u32 { TicksPerDay = 0x1800B0 };

// The shipped program's own addresses, from the ELF file of its link:
// the resident core's parts (offsets in the program's segment) and the
// paragraphs start-up keeps.
struct ProgramLayout {
    u16 core_data;
    u16 keyboard_entry;
    u16 no_key_entry;
    u16 search_critical_entry;
    u16 break_entry;
    u16 critical_entry;
    u16 memory_paragraphs;
    u16 stack_bottom;           // the program's own stack, from its bottom
    u16 stack_top;              // to its top
    u16 bss_start;              // the data past the loaded image
};
const ProgramLayout& program_layout();
const std::vector<u8>& program_image();   // the bytes of ZOLV.COM
u16 image_paragraphs();                    // the prefix and the image
extern const u16 CoreDataOffset;           // program_layout()'s, for short
extern const u16 CoreKeyboardEntry;

enum : u16 {
    SwappableDataSegment = 0x0070,  // the current program's word at 10h
    DeadFeederParagraphs = 0x0040,
    DeadHandlerWord = 0xDEAD,       // what a dead core's block answers
    ChildBlockParagraphs = 0x0100,
    ChildHandlerOffset = 0x0100,    // a resident child's INT 16h handler
};

// The fake's own BIOS and DOS: the vectors of the interrupts the host
// answers point here, in the BIOS segment (an IRET stands at each).
enum : u16 {
    VideoOffset = 0xF065, ClockOffset = 0xFE6E, DosOffset = 0x2100, MultiplexOffset = 0x2F00,
    DeadCoreOffset = 0xDEA0,        // where a dead core's block leads
    FreedChildOffset = 0xF4EE,      // where a freed child's handler leads
    ReturnTrapOffset = 0xFF00,      // where the host's own interrupt calls return
};
enum : u16 { EmsSegment = 0xE000, EmsEntryOffset = 0x0100 };

// Where standard output goes, and what serves the console.
enum class Output { File, Nul, Console };
enum class Input { Console, File, Nul };
enum class Driver {
    None,         // DOS shows every byte, ESC as its character
    Answering,    // an ANSI driver that answers INT 2Fh AX=1A00h
    Silent,       // one that does not answer
};

// The simulated 80 x 25 text screen: each cell a character in the low
// byte and its attribute in the high byte, row by row, kept where a
// colour adapter keeps it (B800:0000), the cursor where the BIOS does.
enum : unsigned { ScreenRows = 25, ScreenColumns = 80, ScreenCells = 2000 };
enum : u32 { ScreenAddress = 0xB8000 };

struct Setup {
    std::string tail;                   // command tail text, at most 126
    // When not empty, the prefix's bytes from 80h instead, as a caller
    // made them (length byte first, at most 128 bytes): a length byte
    // and a CR that disagree.
    std::string prefix_tail;
    Output output = Output::File;
    Driver driver = Driver::Answering;
    std::vector<u16> screen;            // the cells; empty: blanks in 07h
    CellPosition cursor = {0, 0};
    // The BIOS area that programs share (0040:00F0, 16 bytes); empty:
    // zeros.
    std::vector<u8> shared_area;
    ShellLayout layout = ShellLayout::SecondBlock;
    std::vector<std::string> shell_environment = {"COMSPEC=C:\\COMMAND.COM",
                                                  "PATH=C:\\DOS"};
    u16 shell_environment_size = 256;   // bytes, a multiple of 16
    bool shell_environment_field_zero = false;  // prefix 2Ch holds 0
    // A second command processor (COMMAND /C) between the shell and this
    // program: not its own parent, its block named COMMAND, with a copy
    // of the shell's environment.
    bool secondary_shell = false;
    // The program's own environment: by default a copy of the shell's.
    bool own_environment_from_shell = true;
    std::vector<std::string> own_environment;
    bool no_own_environment = false;    // prefix 2Ch holds 0
    // The block DOS gives the program, in paragraphs from its prefix; 0
    // gives it all memory up to the top. A block that ends lower is
    // followed by a resident program's block holding the rest, filled
    // with ResidentFill, as when a program that stayed resident leaves
    // little memory free.
    u16 program_block_paragraphs = 0;

    // What functions 08h and 0Ah read, as DOS hands it out: an extended
    // key is 0 and then its scan code (F1 is "\0;"). From the console a
    // Ctrl-C (03h) is DOS's break: INT 23h, whose handler ends the run.
    std::string keys;
    // Standard input: the console, or a file that holds `keys` (read by
    // handle as well, its end reached after them), or NUL.
    Input input = Input::Console;
    // The clock time at which the keys are typed: until then 0Bh sees
    // none, and a read waits (the clock jumps there).
    u32 keys_typed_at_hundredths = 0;
    u32 clock_hundredths = 12 * 360000 + 34 * 6000 + 56 * 100;  // 12:34:56
    u16 clock_step_hundredths = 1;      // added at every Get Time
    u16 date_step_hundredths = 0;       // added at every Get Date
    // The date while the clock is below 24 hours; each midnight the clock
    // passes (a clock of 24 hours or more) turns it to the next day.
    DosDate date = {2026, 22, 12, 2};

    u8 current_drive = 2;               // C
    std::vector<std::pair<char, DriveSpec>> drives = {
        {'C', DriveSpec{4, 1000, 512, ""}}};
    std::vector<FileSpec> files;

    bool ems_present = false;           // "EMMXXXX0" behind INT 67h
    u8 ems_status = 0;
    u8 ems_page_count_status = 0;
    u16 ems_free_pages = 0;

    std::vector<std::string> runnable;  // paths that Load and Execute runs
    // Files that exist but fail to load, with DOS's error (8 no memory,
    // 11 bad format, 5 access denied, 2 and 3 gone since).
    std::vector<std::pair<std::string, u8>> load_errors;
    std::vector<char> not_ready_drives; // a critical error at every search there
    // INT 16h functions that a child which runs calls, in order;
    // ChildFlush stands for a loop that checks (01h) and reads (00h) each
    // key it sees until a check finds none.
    std::vector<u8> child_keyboard;
    // The BIOS tick count at 0040:006Ch (1800B0h ticks a day, then 0),
    // and the ticks that pass before each of the child's calls; while
    // the core makes a read wait, the clock ticks on.
    u32 bios_ticks = 0;
    u16 ticks_per_keyboard_call = 0;
    u16 shift_state = 0;                // what the BIOS's 12h answers; 02h its low byte
    bool child_hooks_keyboard = false;  // and chains to the handler before
    bool child_stays_resident = false;
    u8 child_return_code = 0;           // what DOS function 4Dh gives after it

    Fault fault = Fault::None;
    unsigned fault_at = 0;              // the fault point's number, from 0
    Answer system_answer = Answer::Abort;
    bool fail_allowed = true;           // DOS offers Fail with the error
    bool break_on = false;              // the load checks INT 16h for Ctrl-C
    bool no_swappable_data_area = false;  // 5D06h fails
    // INT 16h points at the core's entry address before the run, left by
    // a ZOLV that died hooked.
    bool stale_keyboard_vector = false;
    // INT 16h points at a core's entry, with its signature, in a free
    // block below the program's: a ZOLV that died hooked, loaded lower.
    bool dead_feeder_below = false;
    // Counts every instruction the CPU runs (Result::instructions), at a
    // cost in speed: for measuring, not for tests.
    bool count_instructions = false;
};

struct Result {
    std::string output;                 // every byte written through DOS, in order
    unsigned output_writes = 0;         // write-to-handle calls it took
    // How many bytes of `output` had reached DOS at each of the first
    // keyboard calls (read, line input, input status).
    std::vector<unsigned> output_at_keyboard;
    std::vector<u16> screen;            // the cells at the end
    CellPosition cursor = {0, 0};
    std::vector<u8> shared_area;
    unsigned beeps = 0;                 // bells the console sounded
    unsigned cell_writes = 0;           // BIOS calls that wrote cells (09h, 13h)
    int exit_code = -1;
    std::vector<std::string> shell_environment;   // entries after the run
    bool shell_environment_well_formed = false;
    std::vector<std::string> secondary_environment;
    std::vector<std::string> own_environment;
    u16 own_environment_segment = 0;
    std::vector<ExecCall> exec_calls;
    std::vector<std::string> searches;  // Find First patterns, in order
    std::vector<KeyboardAnswer> child_keyboard;   // the first child's calls
    FarAddress keyboard_vector_at_exec = {0, 0};   // when the first one ran
    FarAddress keyboard_vector = {0, 0};           // at the end
    FarAddress keyboard_vector_before = {0, 0};    // when the run started
    bool keyboard_vector_allocated = false;  // at the end, into a used block
    bool vectors_23_24_as_before = false;    // at the end
    // The INT 16h, 23h and 24h addresses the first child found when it
    // started (as a resident child records them to chain to) each lead,
    // at the end, into a used block or to the system's handlers (true
    // when no child stayed resident).
    bool child_found_vectors_valid = false;
    bool child_stayed_resident = false;      // the first child, at the end
    Termination termination = Termination::Normal;
    bool reached_dead_handler = false;   // INT 16h led into a dead core
    // Bytes of the blocks ZOLV owned while the first child ran, headers
    // included (0: none ran).
    unsigned bytes_held_at_exec = 0;
    // The deepest the program's stack reached, in bytes below its top:
    // the part of it whose leftover bytes changed (0 when a child ran,
    // which may use the freed stack as its own memory).
    unsigned stack_bytes_used = 0;
    u16 program_block_paragraphs = 0;   // after start-up's resize
    u8 current_drive = 0;
    bool keyboard_overrun = false;      // read past the queued keys
    unsigned keys_read = 0;             // bytes taken from the keys
    u32 clock_hundredths = 0;           // the clock when the run ended
    // Instructions the CPU ran, the program's and any child's, when
    // Setup::count_instructions; the fake's own answers count none.
    unsigned long long instructions = 0;
    std::string failure;                // why the child did not end well
    std::vector<u8> memory;             // the whole 1 MiB afterwards
    // The first 16 bytes of the program's image (from the prefix's 100h)
    // at the end.
    std::string image_start;
};

// One whole run of the shipped ZOLV.COM under the x86 emulator
// (tests/emu): start-up, the action, the end through DOS. `prepare`,
// when given, runs between the set-up and the run; `with_memory` copies
// the whole 1 MiB into the result.
Result run(const Setup& setup);
Result run(const Setup& setup, void (*prepare)(), bool with_memory);

// The same machine set up in this process, for tests of single
// operations; the program's globals are then the test's business.
void install(const Setup& setup);
u8* memory();
std::string output();                   // bytes written since install
u16 shell_environment_segment();
u16 shell_prefix_segment();
u16 own_environment_segment();
std::vector<std::string> entries(u16 segment);

// The screen and the shared area as they stand (after install or a run
// in this process).
std::vector<u16> screen();
CellPosition cursor();

// INT 16h as a program calls it, entered as the CPU does: through the
// vector, to the resident core's assembled entry, the BIOS or whatever
// else holds it.
KeyboardAnswer int16(u8 function);
// What core_launch does first: the core copied into place and INT 16h,
// 23h and 24h hooked at its entries.
void place_core(const ResidentCore& core);
// Sets DOS's current program (the swappable data area's word).
void set_current_program(u16 prefix);

// Called for every far write of the natively compiled code.
extern void (*far_write_hook)(u32 address);
// Called for every byte DOS itself writes on the program's behalf: a new
// memory control block header (`header`, its paragraph's address) or an
// interrupt vector (Set Vector).
extern void (*dos_write_hook)(u32 address, bool header);

}  // namespace fake

#endif
