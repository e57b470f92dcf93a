// The one boundary with the machine: one typed function per DOS, BIOS or
// expanded-memory service the program uses, and the accessors for memory
// outside the program's own segment.
//
// Memory model (real mode, tiny): CS = DS = ES = SS = the program segment
// prefix; compiled code reaches its own data with near pointers and any
// other segment only through the far accessors below, which load FS.
// The host build links a fake implementation of this header instead
// (tests/fake), so everything above it runs and is tested natively.
#ifndef ZOLV_FLOOR_DOS_SERVICES_H
#define ZOLV_FLOOR_DOS_SERVICES_H

#include "floor/types.h"

// ---- Console (INT 21h) ----
// 02h: one byte to standard output. The program's output goes through
// dos_write (screen/output.cpp); the console without an ANSI driver
// uses this for the bell and its probe.
void dos_display_output(u8 c);
u8 dos_input_no_echo();                 // 08h: next key, 0 = extended
void dos_buffered_input(u8* buffer);    // 0Ah: [0] capacity, [1] count
bool dos_input_waiting();               // 0Bh: a character is waiting
// 3Fh on standard input, one byte: InputEnded at the end of the input (a
// file's end, NUL) or when DOS refuses.
enum : u16 { InputEnded = 0x100 };
u16 dos_read_input();
// 4400h: the device information word of a handle (bit 7: a device; for
// a device, bit 1: the console output), 0 when DOS refuses.
u16 dos_device_info(u16 handle);
// INT 2Fh AX=1A00h: true when an ANSI driver answers (AL = FFh).
bool ansi_driver_answers();

// ---- Video (INT 10h), text modes, page 0 (the one DOS shows) ----
// Column first, as DL and DH hold a position.
struct CellPosition {
    u8 column;                          // from 0
    u8 row;                             // from 0
};
// A position as one word, as DX holds it: row high, column low (two
// positions compared so take both parts at once).
inline u16 position_word(CellPosition at)
{
    return (u16)(at.row << 8 | at.column);
}
CellPosition bios_cursor();                           // 03h
void bios_set_cursor(CellPosition at);                 // 02h
u16 bios_read_cell();                   // 08h at the cursor: AH attribute, AL character
// 09h: `count` copies of the character from the cursor on, the cursor
// staying where it is.
void bios_write_cells(u8 character, u8 attribute, u16 count);
// 13h with AL = 0: `count` bytes of text in one attribute from `at` on,
// the cursor staying where it is. The BIOS writes each as 09h would,
// except BEL, BS, LF and CR, which it performs, and the bottom-right
// cell, after which it scrolls: callers give none of these. Every 386
// BIOS has it (the AT's introduced it).
struct CellText {
    const u8* bytes;
    u16 count;
    u8 attribute;
    CellPosition at;
};
void bios_write_text(const CellText& text);
// 06h on the window from (0, 0) to `last`: up by `lines` (0 clears it),
// the rows that come in filled with blanks in `attribute`.
void bios_scroll_up(u8 lines, u8 attribute, CellPosition last);

// ---- Drives, directories and files (INT 21h) ----
void dos_select_disk(u8 drive);         // 0Eh: 0 = A
u8 dos_current_drive();                 // 19h: 0 = A
void dos_set_dta(void* area);           // 1Ah: 128-byte transfer area

struct DiskFree {
    u16 sectors_per_cluster;            // FFFFh for an invalid drive
    u16 free_clusters;
    u16 bytes_per_sector;
};
DiskFree dos_disk_free(u8 drive);       // 36h: 0 = current, 1 = A

// 40h: `count` bytes to a handle; what DOS reports is not looked at.
void dos_write(u16 handle, const void* data, u16 count);

// 47h for the current drive: the path without drive and leading
// backslash. `buffer` must hold 80 bytes (DOSBox writes up to 79 and the
// NUL, MS-DOS up to 64).
void dos_current_directory(char* buffer);

bool dos_find_first(const char* pattern, u16 attributes);  // 4Eh
bool dos_find_next();                                      // 4Fh

// What those two leave in the transfer area: 43 bytes, 21 of DOS's own
// and then the entry found.
struct FoundEntry {
    u8 reserved[0x15];
    u8 attribute;                       // 15h: 10h directory, 40h device
    u16 time;                           // 16h
    u16 date;                           // 18h
    u16 size_low;                       // 1Ah
    u16 size_high;
    char name[13];                      // 1Eh: 8.3 name, dot and NUL
};
static_assert(__builtin_offsetof(FoundEntry, attribute) == 0x15 &&
                  __builtin_offsetof(FoundEntry, size_low) == 0x1A &&
                  __builtin_offsetof(FoundEntry, name) == 0x1E,
              "the entry as DOS lays it out");
// The program's transfer area, which start-up hands DOS (1Ah) and every
// search fills.
extern FoundEntry DiskTransferArea;

// ---- Date and time (INT 21h) ----
// The first three in the order DOS hands them in CX and DX: CX, DL, DH.
struct DosDate {
    u16 year;
    u8 day;
    u8 month;
    u8 weekday;                         // 0 = Sunday
};
DosDate dos_get_date();                 // 2Ah

// In the order DOS hands them in CX and DX: CL, CH, DL, DH.
struct DosTime {
    u8 minute;
    u8 hour;
    u8 hundredths;
    u8 second;
};
DosTime dos_get_time();                 // 2Ch

// The low word of the BIOS's count of timer ticks since midnight
// (0040:006Ch), about 18.2 a second.
u16 bios_ticks();

// ---- Interrupt vectors (INT 21h) ----
FarAddress dos_get_vector(u8 number);               // 35h
void dos_set_vector(u8 number, FarAddress handler); // 25h
// The interrupt table entry written directly with interrupts off, for
// code that runs inside DOS and so must not call it.
void vector_write(u8 number, FarAddress handler);

// ---- Memory blocks (INT 21h) ----
bool dos_allocate(u16 paragraphs, u16* segment);    // 48h
void dos_free(u16 segment);                         // 49h
bool dos_resize(u16 segment, u16 paragraphs);       // 4Ah
// 5D06h: the swappable data area's word that holds the current program's
// prefix (offset 10h); false where DOS has no such area.
bool dos_current_program_word(FarAddress* word);

// ---- Programs (INT 21h) ----
[[noreturn]] void dos_terminate(u8 code);  // 4Ch

// ---- Expanded memory manager (INT 67h) ----
u8 ems_get_status();                    // 40h: AH, 0 = working
u8 ems_page_counts(u16* free_pages);    // 42h: AH; BX = free pages

// ---- The program's own memory ----
u16 program_segment();                  // the prefix segment (= CS)
char* command_tail();                   // the prefix at offset 80h
u16 program_paragraphs();               // prefix to stack top + 512 bytes
// The entry code's end for a block that cannot hold the program: the line
// "ZOLV needs N KB of free memory." (program_paragraphs in whole KB,
// rounded up) on standard output, then DOS Terminate with code 0.
extern "C" [[noreturn]] void memory_short();

// Bytes within the program's own segment by one string move, lowest
// address first.
void near_copy(void* to, const void* from, u16 count);

// ---- Memory outside the program's segment ----
u8 far_read8(u16 segment, u16 offset);
u16 far_read16(u16 segment, u16 offset);
void far_write8(u16 segment, u16 offset, u8 value);
void far_write16(u16 segment, u16 offset, u16 value);
// Byte copies by one string move, lowest address first (so a move
// towards lower offsets is safe when the areas overlap).
void far_copy(u16 to_segment, u16 to_offset, u16 from_segment,
              u16 from_offset, u16 count);
void near_to_far(FarAddress to, const void* from, u16 count);
// True when the `count` bytes from `offset` equal those at `near`: one
// string compare.
bool far_equal(u16 segment, u16 offset, const void* near, u16 count);
// The offset of the first byte `value` in the `count` bytes from
// `offset`, or offset + count when there is none: one string scan.
u16 far_find(u16 segment, u16 offset, u16 count, u8 value);

#endif
