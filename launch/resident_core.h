// The resident core: all of ZOLV that stays in memory while SENDKEY's
// program runs, with the prefix before it. Its code (launch/resident_core.S) follows the program
// segment prefix at 100h; its data, a ResidentCore, follows the code, over
// compiled code that never runs again once the core is in place. The
// portable code fills a ResidentCore elsewhere; core_launch copies it into
// place, hooks the interrupts, shrinks the block to the prefix and the
// core, frees ZOLV's own environment, runs the program and ends.
//
// The offsets below are shared with the assembly, which includes this
// header too; the C++ side checks them against the struct.
#ifndef ZOLV_LAUNCH_RESIDENT_CORE_H
#define ZOLV_LAUNCH_RESIDENT_CORE_H

#define CORE_PREVIOUS_KEYBOARD 0    // where the INT 16h entry passes on
#define CORE_GIVEN_BACK 4           // the INT 16h vector found at install
#define CORE_PREVIOUS_BREAK 8       // INT 23h
#define CORE_PREVIOUS_CRITICAL 12   // INT 24h
#define CORE_CURRENT_PROGRAM 16     // far address of DOS's current prefix
#define CORE_NEXT_KEY 20            // offset of the next key word
#define CORE_KEYS_END 22            // offset just past the last key word
#define CORE_PAUSE_COUNTER 24       // a pause's checks; 1 while a wait runs
#define CORE_IN_CHAIN 25            // 1 while the entry may be in the chain
#define CORE_PARAGRAPHS 26          // the block kept: prefix and core
#define CORE_PARAMETER_BLOCK 28
// When a wait began (a tick count): in the parameter block, which DOS
// reads only while it loads the program, before any key is asked for.
#define CORE_WAIT_START CORE_PARAMETER_BLOCK
// The stack, then the key words and the path. The launch's DOS calls
// take 24 bytes of it (DOS's frame of the load, measured on DOSBox and
// DOSBox-X); the rest is for an interrupt that comes meanwhile.
#define CORE_STACK 42
#define CORE_STACK_BYTES 48
#define CORE_STACK_TOP (CORE_STACK + CORE_STACK_BYTES)
#define CORE_KEYS CORE_STACK_TOP
#define CORE_PATH_CAPACITY 64
// What the launch copies into place: the words and the path end within.
#define CORE_COPIED (CORE_KEYS + 2 * (127 + CORE_PATH_CAPACITY / 2))
// Read by the launch from the prepared core, not kept in place.
#define CORE_FREED_ENVIRONMENT CORE_COPIED

// Key words: a key is its BIOS key word; a marker word and the word after
// it are what is no key. The word after the marker is 0 for a pause of
// 256 checks, a count of ticks (1 to 7FFFh) for a wait, or 8000h plus the
// shift-state bits (02h Shift, 04h Ctrl, 08h Alt) held while the key
// after it is the next one.
#define CORE_MARKER 300             // \300: never a key
#define CORE_HELD 0x8000

#ifndef __ASSEMBLER__

#include "floor/types.h"

// The parameter block of Load and Execute (4B00h).
struct ExecParameterBlock {
    u16 environment;
    FarAddress tail;
    FarAddress first_fcb;
    FarAddress second_fcb;
};

// The part of a DOS file control block that the loader copies into the
// child's prefix: drive (0 default, 1 A), name and extension padded with
// blanks, then zeros.
struct FileControlBlock {
    u8 drive;
    char name[8];
    char extension[3];
    u8 rest[4];
};

// A DOS command tail: length, at most 126 characters, CR.
struct CommandTail {
    u8 length;
    char text[127];
};

// The end of ZOLV's own prefix, from 5Ch: once the core is prepared its
// arguments are no longer read, and the child's FCBs and tail go there,
// where a command processor keeps them too.
struct PrefixArea {
    FileControlBlock first_fcb;    // 5Ch
    FileControlBlock second_fcb;   // 6Ch
    u8 reserved[4];
    CommandTail tail;              // 80h
};
static_assert(sizeof(PrefixArea) == 0x100 - 0x5C, "the prefix's FCB and tail area");
enum : u16 { PrefixAreaOffset = 0x5C };

enum : u16 {
    KeyWordCapacity = 127,      // one per character of the longest key text
    MarkerWord = CORE_MARKER,
    HeldKeys = CORE_HELD,
    LongestWait = 0x7FFF,       // ticks, some 30 minutes
};

struct ResidentCore {
    FarAddress previous_keyboard;
    FarAddress given_back;
    FarAddress previous_break;
    FarAddress previous_critical;
    FarAddress current_program;
    u16 next_key;
    u16 keys_end;
    u8 pause_counter;
    u8 in_chain;
    u16 paragraphs;
    ExecParameterBlock block;
    u8 stack[CORE_STACK_BYTES];
    // The used key words, then the program's path (built there once the
    // words are known).
    u16 keys[KeyWordCapacity + CORE_PATH_CAPACITY / 2];
    u16 freed_environment;      // ZOLV's own copy, 0 when it is kept
    u16 end;                    // the offset just past the path
};

#define ZOLV_CORE_FIELD(field, offset) \
    static_assert(__builtin_offsetof(ResidentCore, field) == offset, #field)
ZOLV_CORE_FIELD(previous_keyboard, CORE_PREVIOUS_KEYBOARD);
ZOLV_CORE_FIELD(given_back, CORE_GIVEN_BACK);
ZOLV_CORE_FIELD(previous_break, CORE_PREVIOUS_BREAK);
ZOLV_CORE_FIELD(previous_critical, CORE_PREVIOUS_CRITICAL);
ZOLV_CORE_FIELD(current_program, CORE_CURRENT_PROGRAM);
ZOLV_CORE_FIELD(next_key, CORE_NEXT_KEY);
ZOLV_CORE_FIELD(keys_end, CORE_KEYS_END);
ZOLV_CORE_FIELD(pause_counter, CORE_PAUSE_COUNTER);
ZOLV_CORE_FIELD(in_chain, CORE_IN_CHAIN);
ZOLV_CORE_FIELD(paragraphs, CORE_PARAGRAPHS);
ZOLV_CORE_FIELD(freed_environment, CORE_FREED_ENVIRONMENT);
ZOLV_CORE_FIELD(stack, CORE_STACK);
ZOLV_CORE_FIELD(block, CORE_PARAMETER_BLOCK);
ZOLV_CORE_FIELD(keys, CORE_KEYS);
#undef ZOLV_CORE_FIELD

// The core's parts, as offsets in the program's segment: a table the
// assembly lays down beside the core's code.
struct CoreLayout {
    u16 data;                   // where its data is copied before the load
    u16 keyboard_entry;         // INT 16h; a signature stands before it
    u16 no_key_entry;           // answers "no key": stands in for a lost handler
    u16 search_critical_entry;  // INT 24h while ZOLV searches: Fail
};
extern "C" const CoreLayout zolv_core_layout;

// Copies `area` into the prefix and `core` into place and runs it: never
// returns. The process ends with the program's return code (255 when it
// could not be loaded), through keep-resident when the program stayed
// resident, or a program still chains through the INT 16h entry:
// whatever entry address it holds stays valid.
extern "C" [[noreturn]] void core_launch(const ResidentCore* core, const PrefixArea* area);

#endif
#endif
