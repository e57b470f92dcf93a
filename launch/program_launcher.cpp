#include "launch/program_launcher.h"

#include "environment/env_store.h"
#include "frame/dos_services.h"
#include "text/text_ops.h"

u8 FirstFcb[FcbSize];
u8 SecondFcb[FcbSize];

namespace {

char CandidatePath[CandidateCapacity];
char ProcessorPath[ProcessorPathCapacity];
// Length byte, at most 126 characters, the CR (DOS's own limit) and the
// builder's NUL.
u8 ProcessorTail[129];
const u8* LaunchTail;   // the length byte of the caller's tail

enum Outcome { Failed, Ran, NeedsProcessor };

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

bool exec(const char* path, const u8* tail)
{
    return dos_exec(path, OwnEnvironment, tail, FirstFcb, SecondFcb);
}

// The built CandidatePath. A file that is not a .COM or .EXE must never
// reach Load and Execute, which runs any file without the EXE signature
// as a .COM image; such a name goes to the command processor.
Outcome try_candidate()
{
    if (BuildOverflow)
        return Failed;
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
        return exec(CandidatePath, LaunchTail) ? Ran : Failed;
    }
    char* end = BuildAt;
    for (const char* ext = ".com\0.exe\0"; *ext; ext += 5) {
        BuildAt = end;
        put_text(ext);
        if (!BuildOverflow && exec(CandidatePath, LaunchTail))
            return Ran;
    }
    return Failed;
}

// Every PATH entry in order, each with a backslash and the name; an empty
// entry is the name alone. PATH is read in place, whatever its length.
Outcome try_path(const char* name)
{
    EnvPosition path = env_get("PATH");
    if (!path.found)
        return Failed;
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
        if (outcome != Failed)
            return outcome;
    }
    return Failed;
}

// COMSPEC's program (switches dropped) with /C, the name and the tail.
void run_processor(const char* name, const char* text, u16 length)
{
    build_in((char*)ProcessorTail + 1, sizeof ProcessorTail - 1);
    put_text("/C ");
    put_text(name);
    put(' ');
    for (u16 i = 0; i < length; ++i)
        put(text[i]);
    put('\r');
    if (BuildOverflow)
        return;
    ProcessorTail[0] = (u8)(built_length() - 1);

    build_in(ProcessorPath, ProcessorPathCapacity);
    EnvPosition comspec = env_get("COMSPEC");
    if (comspec.found)
        put_far(comspec.offset, ' ');
    if (!BuildOverflow && built_length())
        exec(ProcessorPath, ProcessorTail);
}

}  // namespace

void parse_fcbs(const char* p, u16 length)
{
    const char* end = p + length;
    for (u16 i = 0; i < FcbSize; ++i)
        FirstFcb[i] = SecondFcb[i] = (i >= 1 && i <= 11) ? ' ' : 0;
    for (u8* fcb = FirstFcb;; fcb = SecondFcb) {
        while (p < end && *p == ' ')
            ++p;
        if (p == end)
            return;
        if (end - p > 1 && p[1] == ':') {
            fcb[0] = (u8)(fold_letter(*p) - 0x40);
            p += 2;
        }
        // Name, then after the first dot the extension; the rest of a
        // field that is full is dropped.
        u8* at = fcb + 1;
        u8* limit = fcb + 9;
        for (; p < end && *p != ' '; ++p) {
            if (*p == '.' && limit == fcb + 9) {
                at = limit;
                limit = fcb + 12;
            } else if (at < limit) {
                *at++ = (u8)fold_letter(*p);
            }
        }
        if (p == end || fcb == SecondFcb)
            return;
    }
}

void run_program(const char* name, char* tail)
{
    if (text_length(name) == 2 && name[1] == ':') {
        dos_select_disk((u8)(fold_letter(name[0]) - 'A'));
        return;
    }

    u16 length = text_length(tail);
    while (length && tail[length - 1] == ' ')
        tail[--length] = '\r';
    tail[-1] = (char)length;
    LaunchTail = (const u8*)tail - 1;
    parse_fcbs(tail, length);

    build_in(CandidatePath, CandidateCapacity);
    put_text(name);
    Outcome outcome = try_candidate();
    if (outcome == Failed)
        outcome = try_path(name);
    if (outcome != Ran)
        run_processor(name, tail, length);
}
