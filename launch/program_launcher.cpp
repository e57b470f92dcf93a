#include "launch/program_launcher.h"

#include "environment/env_store.h"
#include "floor/dos_services.h"
#include "launch/key_feeder.h"
#include "text/text_ops.h"

namespace {

// The program's path, built in the core's own buffer: a candidate, or
// COMSPEC's program.
char* CandidatePath;

enum Outcome { Missing, Found, NeedsProcessor };
enum : u8 { CriticalVector = 0x24 };
enum : u16 { HiddenOrSystem = 0x06 };
// Entries Find First may answer that are no file: a device (DOSBox and
// FreeDOS answer CON.COM, NUL.COM and the like so) and a directory.
enum : u8 { NotAFile = 0x50 };

// The NUL that ends the path being built in CandidatePath. A path that
// would not fit is marked so, never cut into another name.
char* PathEnd;
// Characters that still fit before the NUL; below 0 once one did not.
short PathRoom;

__attribute__((noinline)) void build_in(u16 capacity)
{
    PathEnd = CandidatePath;
    PathRoom = (short)(capacity - 1);
    *PathEnd = 0;
}

// An environment block holds at most 32K characters, so the room never
// wraps round to positive.
__attribute__((noinline)) void put(char c)
{
    if (--PathRoom < 0)
        return;
    *PathEnd++ = c;
    *PathEnd = 0;
}

void put_text(const char* text)
{
    while (*text)
        put(*text++);
}

// Copies an environment value from `offset` up to its NUL or `stop` (a
// blank stops at a slash too); returns the offset of that NUL, or the one
// past the stop.
u16 put_far(u16 offset, char stop)
{
    for (;;) {
        char c = (char)far_read8(OwnEnvironment, offset);
        if (!c)
            return offset;
        ++offset;
        if (c == stop || (stop == ' ' && c == '/'))
            return offset;
        put(c);
    }
}

// The extensions the loader is given, ended by an empty one; any other
// goes to the command processor.
const char Extensions[] = ".com\0.exe\0";

// The built CandidatePath. A file that is not a .COM or .EXE must never
// reach Load and Execute, which runs any file without the EXE signature
// as a .COM image; such a name goes to the command processor. A name
// without an extension is tried with each. The loader would find a file
// that Find First sees, hidden and system ones too but no directory; a
// name with a wildcard names no one file; an entry that is a device or a
// directory counts as missing. On Found CandidatePath holds the file's
// name. Find First fills the program's transfer area.
Outcome try_candidate()
{
    const char* dot = nullptr;   // of the last path element
    for (const char* p = CandidatePath; *p; ++p) {
        if (*p == '*' || *p == '?')
            return Missing;
        if (*p == '.')
            dot = p;
        else if (*p == '\\' || *p == ':')
            dot = nullptr;
    }
    // A path that did not fit is none; without an extension, the room
    // must take one's four characters.
    if (PathRoom < (dot ? 0 : 4))
        return Missing;
    for (const char* ext = Extensions; *ext; ext += 5) {
        if (!dot)
            *append_text(PathEnd, ext) = 0;
        else if (!text_equal_nocase(dot, ext))
            continue;
        if (dos_find_first(CandidatePath, HiddenOrSystem) &&
            !(DiskTransferArea.attribute & NotAFile))
            return Found;
        if (dot)
            return Missing;
    }
    return dot ? NeedsProcessor : Missing;
}

// The name alone, then every PATH entry in order, each with a backslash
// and the name; an empty entry is the name alone. PATH is read in place,
// whatever its length.
Outcome search(const char* name)
{
    EnvPosition path = env_get("PATH");
    u16 scan = path.offset;
    for (bool first = true;; first = false) {
        build_in(CandidateCapacity);
        if (!first) {
            scan = put_far(scan, ';');
            if (PathEnd != CandidatePath && PathEnd[-1] != '\\')
                put('\\');
        }
        put_text(name);
        Outcome outcome = try_candidate();
        if (outcome != Missing || !path.found || !far_read8(OwnEnvironment, scan))
            return outcome;
    }
}

// The tail for the command processor, made in place: /C, the name, a
// blank, then the tail text and its CR moved behind them (what follows
// stays). COMSPEC's program (switches dropped) goes into CandidatePath.
// False when the tail would pass DOS's 126 characters, or COMSPEC is not
// set or does not fit.
bool build_processor(const char* name, CommandTail& tail)
{
    u16 shift = (u16)(text_bytes(name) + 4);   // all of the name, as copied
    u16 length = (u16)(tail.length + shift);
    if (length > 126)
        return false;
    for (u32 i = tail.length + 1u; i--;)
        tail.text[i + shift] = tail.text[i];
    *append_text(append_text(tail.text, "/C "), name) = ' ';
    tail.length = (u8)length;

    build_in(ProcessorPathCapacity);
    EnvPosition comspec = env_get("COMSPEC");
    if (comspec.found)
        put_far(comspec.offset, ' ');
    // At least one character, and no more than fit.
    return (u16)PathRoom < ProcessorPathCapacity - 1;
}

FarAddress in_prefix(u16 field)
{
    return FarAddress{(u16)(PrefixAreaOffset + field), program_segment()};
}

// The parameter block points into the core as it lies in place; the
// child gets the command processor's environment (ZOLV's own copy,
// which is then freed, only where none was found).
void fill_block(ResidentCore& core)
{
    env_locate_master();
    core.freed_environment = 0;
    core.block.environment = OwnEnvironment;
    if (MasterEnvironment.segment) {
        core.block.environment = MasterEnvironment.segment;
        core.freed_environment = OwnEnvironment;
    }
    core.block.tail = in_prefix(__builtin_offsetof(PrefixArea, tail));
    core.block.first_fcb = in_prefix(__builtin_offsetof(PrefixArea, first_fcb));
    core.block.second_fcb = in_prefix(__builtin_offsetof(PrefixArea, second_fcb));
}

// A drive letter as DOS numbers drives in an FCB: A (or a) is 1.
u8 drive_number(char letter)
{
    return (u8)(fold_letter(letter) - ('A' - 1));
}

// The first two words of the area's tail text, ended by its CR, as its
// two FCBs: a drive letter and a colon, then the name and after the first
// dot the extension, upper-cased; no other character has a meaning.
void parse_fcbs(PrefixArea& area)
{
    static_assert(sizeof(FileControlBlock) == 16 &&
                  __builtin_offsetof(PrefixArea, second_fcb) == 16, "FCBs in a row");
    // Both FCBs: drive 0, name and extension blank, the rest zero.
    u8* bytes = (u8*)&area;
    for (u16 i = 0; i < 32; ++i)
        bytes[i] = (u8)((i & 15) - 1) < 11 ? ' ' : 0;
    const char* p = area.tail.text;
    for (u8 n = 0; n < 2; ++n, bytes += sizeof(FileControlBlock)) {
        while (*p == ' ')
            ++p;
        if (*p == '\r')
            return;
        if (p[1] == ':') {
            bytes[0] = drive_number(*p);
            p += 2;
        }
        // Name, then after the first dot the extension; the rest of a
        // field that is full is dropped.
        u8* at = bytes + 1;
        u8* limit = bytes + 9;
        for (char c; (c = fold_letter(*p)) != ' ' && c != '\r'; ++p) {
            if (c == '.' && limit == bytes + 9) {
                at = limit;
                limit += 3;
            } else if (at < limit) {
                *at++ = (u8)c;
            }
        }
    }
}

}  // namespace

__attribute__((noinline)) char* append_text(char* to, const char* text)
{
    while (*text)
        *to++ = *text++;
    return to;
}

Prepared prepare_program(const char* name, ResidentCore& core, PrefixArea& area)
{
    // A name holds no CR (it is one argument of ZOLV's tail).
    if (name[0] && name[1] == ':' && !name[2]) {
        dos_select_disk((u8)(drive_number(name[0]) - 1));
        return DriveSelected;
    }

    char* tail = area.tail.text;
    char* end = tail;
    while (*end != '\r')
        ++end;
    while (end != tail && end[-1] == ' ')
        *--end = '\r';
    area.tail.length = (u8)(end - tail);
    parse_fcbs(area);

    // DOS puts the vector back from the prefix when ZOLV ends.
    core.previous_critical = dos_get_vector(CriticalVector);
    dos_set_vector(CriticalVector,
                   FarAddress{zolv_core_layout.search_critical_entry, program_segment()});

    static_assert(CandidateCapacity == CORE_PATH_CAPACITY, "path sizes");
    CandidatePath = core_path(core);
    if (search(name) != Found && !build_processor(name, area.tail))
        return NoProcessor;
    fill_block(core);
    return ProgramFound;
}
