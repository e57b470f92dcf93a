#include "launch/program_launcher.h"

#include "environment/env_store.h"
#include "frame/dos_services.h"
#include "text/text_ops.h"

namespace {

// The program's path, built in the core's own buffer: a candidate, or
// COMSPEC's program.
char* CandidatePath;
// Length byte, at most 126 characters, the CR (DOS's own limit) and the
// builder's NUL.
u8 ProcessorTail[129];

enum Outcome { Missing, Found, NeedsProcessor };
enum : u8 { CriticalVector = 0x24 };
enum : u16 { HiddenOrSystem = 0x06 };

// One NUL-terminated text being built in a fixed buffer. A text that
// would not fit is marked so, never cut into another name.
char* BuildStart;
char* BuildAt;
char* BuildLast;     // the buffer's last byte, kept for the NUL
bool BuildOverflow;

__attribute__((noinline)) void build_in(char* buffer, u16 capacity)
{
    BuildStart = BuildAt = buffer;
    BuildLast = buffer + capacity - 1;
    BuildOverflow = false;
    *buffer = 0;
}

u16 built_length()
{
    return (u16)(BuildAt - BuildStart);
}

__attribute__((noinline)) void put(char c)
{
    if (BuildAt < BuildLast)
        *BuildAt++ = c;
    else
        BuildOverflow = true;
    *BuildAt = 0;
}

__attribute__((noinline)) void put_text(const char* text)
{
    while (*text)
        put(*text++);
}

// Copies an environment value from `offset` up to its NUL or `stop` (a
// blank stops at a slash too); returns where it stopped.
u16 put_far(u16 offset, char stop)
{
    for (char c; (c = (char)far_read8(OwnEnvironment, offset)) && c != stop &&
                 !(stop == ' ' && c == '/');
         ++offset)
        put(c);
    return offset;
}

// Whether the loader would find a file by this name: Find First sees
// hidden and system files too, as the loader opens them, but no
// directory; a name with a wildcard names no one file.
bool program_file(const char* path)
{
    for (const char* p = path; *p; ++p)
        if (*p == '*' || *p == '?')
            return false;
    return dos_find_first(path, HiddenOrSystem);
}

// The built CandidatePath. A file that is not a .COM or .EXE must never
// reach Load and Execute, which runs any file without the EXE signature
// as a .COM image; such a name goes to the command processor. On Found
// CandidatePath holds the file's name.
Outcome try_candidate()
{
    if (BuildOverflow)
        return Missing;
    const char* dot = nullptr;   // of the last path element
    for (const char* p = CandidatePath; *p; ++p) {
        if (*p == '.')
            dot = p;
        else if (*p == '\\' || *p == ':')
            dot = nullptr;
    }
    if (dot) {
        if (!text_equal_nocase(dot, ".com") && !text_equal_nocase(dot, ".exe"))
            return NeedsProcessor;
        return program_file(CandidatePath) ? Found : Missing;
    }
    char* end = BuildAt;
    for (const char* ext = ".com\0.exe\0"; *ext; ext += 5) {
        BuildAt = end;
        put_text(ext);
        if (!BuildOverflow && program_file(CandidatePath))
            return Found;
    }
    return Missing;
}

// Every PATH entry in order, each with a backslash and the name; an empty
// entry is the name alone. PATH is read in place, whatever its length.
Outcome try_path(const char* name)
{
    EnvPosition path = env_get("PATH");
    if (!path.found)
        return Missing;
    u16 scan = path.offset;
    while (far_read8(OwnEnvironment, scan)) {
        build_in(CandidatePath, CandidateCapacity);
        scan = put_far(scan, ';');
        if (far_read8(OwnEnvironment, scan))
            ++scan;   // past the semicolon
        if (BuildAt != CandidatePath && BuildAt[-1] != '\\')
            put('\\');
        put_text(name);
        Outcome outcome = try_candidate();
        if (outcome != Missing)
            return outcome;
    }
    return Missing;
}

// COMSPEC's program (switches dropped) into CandidatePath, and /C, the
// name and the tail into ProcessorTail; false when either does not fit
// or COMSPEC is not set.
bool build_processor(const char* name, const char* text, u16 length)
{
    build_in((char*)ProcessorTail + 1, sizeof ProcessorTail - 1);
    put_text("/C ");
    put_text(name);
    put(' ');
    for (u16 i = 0; i < length; ++i)
        put(text[i]);
    put('\r');
    if (BuildOverflow)
        return false;
    ProcessorTail[0] = (u8)(built_length() - 1);

    build_in(CandidatePath, ProcessorPathCapacity);
    EnvPosition comspec = env_get("COMSPEC");
    if (comspec.found)
        put_far(comspec.offset, ' ');
    return !BuildOverflow && built_length();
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
            bytes[0] = (u8)(fold_letter(*p) - 0x40);
            p += 2;
        }
        // Name, then after the first dot the extension; the rest of a
        // field that is full is dropped.
        u8 at = 1, limit = 9;
        for (; *p != ' ' && *p != '\r'; ++p) {
            if (*p == '.' && limit == 9) {
                at = 9;
                limit = 12;
            } else if (at < limit) {
                bytes[at++] = (u8)fold_letter(*p);
            }
        }
    }
}

}  // namespace

bool prepare_program(const char* name, ResidentCore& core, PrefixArea& area)
{
    if (line_length(name) == 2 && name[1] == ':') {
        dos_select_disk((u8)(fold_letter(name[0]) - 'A'));
        return false;
    }

    char* tail = area.tail.text;
    u16 length = line_length(tail);
    while (length && tail[length - 1] == ' ')
        tail[--length] = '\r';
    area.tail.length = (u8)length;
    parse_fcbs(area);

    // DOS puts the vector back from the prefix when ZOLV ends.
    core.previous_critical = dos_get_vector(CriticalVector);
    dos_set_vector(CriticalVector,
                   FarAddress{core_layout().search_critical_entry, program_segment()});

    static_assert(CandidateCapacity == sizeof core.path, "path sizes");
    CandidatePath = core.path;
    build_in(CandidatePath, CandidateCapacity);
    put_text(name);
    Outcome outcome = try_candidate();
    if (outcome == Missing)
        outcome = try_path(name);
    if (outcome != Found) {
        if (!build_processor(name, tail, length))
            return false;
        for (u16 i = 0; i <= ProcessorTail[0] + 1u; ++i)
            ((u8*)&area.tail)[i] = ProcessorTail[i];
    }
    fill_block(core);
    return true;
}
