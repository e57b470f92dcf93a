// The fake machine: memory and its control block chain, the console,
// keyboard, clock, interrupt vectors and expanded memory, the set-up of
// a run and what it left behind.
#include <sys/mman.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "tests/fake/fake_state.h"

namespace fake {

// Keeps a pretend DOS computer in one Machine object, held in a shared mapping so that the test
// can read what a forked run did. install builds its memory blocks, prefixes, environments and
// vectors from a Setup; the program then runs against the DOS, far-memory and EMS functions here,
// and collect turns the remains into a Result. A run ends in end_process or fail, which leave
// through _exit in a forked child and through longjmp in a run inside the test process. run asks a
// separate starter process for the fork, while run_in_process resets the program's globals
// instead.
void (*far_write_hook)(u32 address) = nullptr;
// Called before make_header fills a header, with `header` true, and before each byte of a vector
// set through DOS, with it false. Size and owner changes made with write16 alone do not reach it.
void (*dos_write_hook)(u32 address, bool header) = nullptr;

Machine& machine()
{
    // Mapped once, on the first call. With a private mapping, a forked run's changes would be lost
    // when it exits.
    static Machine* shared = [] {
        void* p = mmap(nullptr, sizeof(Machine), PROT_READ | PROT_WRITE,
                       MAP_SHARED | MAP_ANONYMOUS, -1, 0);
        if (p == MAP_FAILED) {
            perror("mmap");
            abort();
        }
        return static_cast<Machine*>(p);
    }();
    return *shared;
}

jmp_buf* run_end = nullptr;

void fail(const char* why)
{
    Machine& m = machine();
    if (!m.failure[0])   // the first fault is the one to tell
        snprintf(m.failure, sizeof m.failure, "%s", why);
    if (run_end)
        longjmp(*run_end, 1);
    fprintf(stderr, "fake machine: %s\n", why);
    abort();
}

u32 linear(u16 segment, u16 offset)
{
    // Widened to 32 bits, so FFFFh:0010h gives 100000h and does not wrap round to 0.
    return ((u32)segment << 4) + offset;
}

u8* memory()
{
    return machine().memory;
}

// ---- Memory control blocks ----

static void write16(u32 at, u16 v)
{
    // Low byte first, as the processor stores a word. No hook runs and no access is counted, which
    // suits DOS's own writes.
    memory()[at] = (u8)v;
    memory()[at + 1] = (u8)(v >> 8);
}

static u16 read16(u32 at)
{
    return (u16)(memory()[at] | memory()[at + 1] << 8);
}

// A header takes one paragraph just below its block: type at 0, owner at 1, size in paragraphs at
// 3. The size leaves out the header, and owner 0 means free.
static void make_header(u16 header, char type, u16 owner, u16 paragraphs)
{
    u32 at = linear(header, 0);
    if (dos_write_hook)
        dos_write_hook(at, true);
    memset(memory() + at, 0, 16);
    memory()[at] = (u8)type;
    write16(at + 1, owner);
    write16(at + 3, paragraphs);
}

static u8 type_of(u16 h) { return memory()[linear(h, 0)]; }
static u16 owner_of(u16 h) { return read16(linear(h, 1)); }
static u16 size_of(u16 h) { return read16(linear(h, 3)); }
// The extra 1 is the header itself: a header at 100h with size 10h is followed by one at 111h.
// After a 'Z' block the result means nothing.
static u16 next_of(u16 h) { return (u16)(h + size_of(h) + 1); }
static bool valid(u16 h) { return type_of(h) == 'M' || type_of(h) == 'Z'; }

// Joins the free blocks that follow `h` into it.
static void merge_free_after(u16 h)
{
    while (type_of(h) == 'M') {
        u16 n = next_of(h);
        if (!valid(n) || owner_of(n) != 0)
            return;
        // The neighbour's header becomes usable space: 10h and 20h paragraphs join to 31h. Its
        // type is taken over as well, so that joining a 'Z' block makes this one the last and ends
        // the loop.
        write16(linear(h, 3), (u16)(size_of(h) + 1 + size_of(n)));
        memory()[linear(h, 0)] = type_of(n);
    }
}

// Cuts block `h` to `paragraphs`, the rest becoming a free block.
static void split(u16 h, u16 paragraphs)
{
    u16 size = size_of(h);
    if (paragraphs >= size)
        return;
    // Cutting 10h paragraphs to 8 puts the new header at h + 9 with size 7. It must take over the
    // old type before `h` becomes 'M', or the end of the chain would be lost.
    u16 rest = (u16)(h + 1 + paragraphs);
    make_header(rest, (char)type_of(h), 0, (u16)(size - paragraphs - 1));
    memory()[linear(h, 0)] = 'M';
    write16(linear(h, 3), paragraphs);
    merge_free_after(rest);
}

}  // namespace fake

using namespace fake;

// Refuses a segment without a valid header below it, or one whose block is free. Otherwise
// shrinking succeeds, and growing depends on the free space directly behind the block.
bool dos_resize(u16 segment, u16 paragraphs)
{
    u16 h = (u16)(segment - 1);
    if (!valid(h) || owner_of(h) == 0)
        return false;
    if (paragraphs > size_of(h)) {
        // Growing takes the free blocks that follow; without enough of
        // them DOS refuses and the block stays as it was.
        u32 available = size_of(h);
        // Only measures, changing nothing, so a refusal leaves the chain intact. Each free
        // neighbour gives its size plus its header, and the 32-bit sum cannot wrap as a paragraph
        // count could.
        for (u16 n = h; type_of(n) == 'M';) {
            n = next_of(n);
            if (!valid(n) || owner_of(n) != 0)
                break;
            available += 1u + size_of(n);
        }
        if (available < paragraphs)
            return false;
        while (paragraphs > size_of(h)) {
            u16 n = next_of(h);
            write16(linear(h, 3), (u16)(size_of(h) + 1 + size_of(n)));
            memory()[linear(h, 0)] = type_of(n);
        }
    }
    // Growing took whole blocks and may hold more than was asked; the surplus becomes a free block
    // again. Shrinking is done here too.
    split(h, paragraphs);
    return true;
}

// First fit from the start of the chain. Free neighbours are joined only when the search reaches
// them, since dos_free does not do it. The new block belongs to the program, and on failure
// *segment is left alone.
bool dos_allocate(u16 paragraphs, u16* segment)
{
    Machine& m = machine();
    for (u16 h = ChainStart; valid(h); h = next_of(h)) {
        if (owner_of(h) == 0) {
            merge_free_after(h);
            if (size_of(h) >= paragraphs) {
                write16(linear(h, 1), m.program_prefix);
                split(h, paragraphs);
                *segment = (u16)(h + 1);
                return true;
            }
        }
        if (type_of(h) == 'Z')
            break;
    }
    return false;
}

void dos_free(u16 segment)
{
    u16 h = (u16)(segment - 1);
    if (!valid(h))
        fail("free of a segment that is no memory block");
    // Only the owner changes: the contents stay readable in memory, but allocated() reports them
    // free at once, so a later core access to them fails.
    write16(linear(h, 1), 0);
}

// ---- The program's own memory and far access ----

u16 program_segment()
{
    return machine().program_prefix;
}

char* command_tail()
{
    return reinterpret_cast<char*>(memory() + linear(program_segment(), 0x80));
}

u16 program_paragraphs()
{
    return program_layout().memory_paragraphs;
}

// Far reads and writes by the program pass through here one byte at a time, which is where the
// run's length and the address range are checked.
static u8* far_byte(u16 segment, u16 offset, bool writing)
{
    // No run makes this many; one that does is caught in an endless loop.
    if (++machine().far_accesses > FarAccessLimit)
        fail("the run did not end");
    u32 at = linear(segment, offset);
    if (at >= MemorySize)
        fail("far access beyond 1 MiB");
    // The hook runs before the caller stores the byte, so it can still see the old value.
    if (writing && far_write_hook)
        far_write_hook(at);
    return memory() + at;
}

u8 far_read8(u16 segment, u16 offset)
{
    return *far_byte(segment, offset, false);
}

u16 far_read16(u16 segment, u16 offset)
{
    // The second offset wraps from FFFFh to 0 in the same segment, as 16-bit addressing does.
    return (u16)(far_read8(segment, offset) |
                 far_read8(segment, (u16)(offset + 1)) << 8);
}

void far_write8(u16 segment, u16 offset, u8 value)
{
    *far_byte(segment, offset, true) = value;
}

void far_write16(u16 segment, u16 offset, u16 value)
{
    far_write8(segment, offset, (u8)value);
    far_write8(segment, (u16)(offset + 1), (u8)(value >> 8));
}

void far_copy(u16 to_segment, u16 to_offset, u16 from_segment,
              u16 from_offset, u16 count)
{
    // Copies upwards byte by byte. With overlapping areas, moving to a lower address works, while
    // moving to a higher one repeats bytes already written.
    while (count--)
        far_write8(to_segment, to_offset++, far_read8(from_segment, from_offset++));
}

void near_copy(void* to, const void* from, u16 count)
{
    u8* d = static_cast<u8*>(to);
    const u8* p = static_cast<const u8*>(from);
    while (count--)
        *d++ = *p++;
}

// A near address is the host's own: only the far side is the machine's.
void near_to_far(FarAddress to, const void* from, u16 count)
{
    const u8* p = static_cast<const u8*>(from);
    while (count--)
        far_write8(to.segment, to.offset++, *p++);
}

bool far_equal(u16 segment, u16 offset, const void* near, u16 count)
{
    const u8* p = static_cast<const u8*>(near);
    for (; count; --count)
        if (far_read8(segment, offset++) != *p++)
            return false;
    return true;
}

u16 far_find(u16 segment, u16 offset, u16 count, u8 value)
{
    // Returns the offset of the first match, or offset + count when there is none; a count of 0
    // reads nothing. The caller has to compare the result with the end.
    for (; count && far_read8(segment, offset) != value; --count)
        ++offset;
    return offset;
}

// ---- Console and keyboard ----

// One byte to standard output, from the program or DOS's own echo.
static void console_output(u8 c)
{
    Machine& m = machine();
    // The flag is set first because fail does not return.
    if (m.output_length == OutputLimit) {
        m.output_overflow = true;
        fail("more output than any run writes");
    }
    // Output is recorded wherever it is directed; only console output also reaches the screen.
    m.output[m.output_length++] = c;
    if (m.output_to == Output::Console)
        console_shows(c);
}

void dos_display_output(u8 c)
{
    console_output(c);
}

void dos_write(u16 handle, const void* data, u16 count)
{
    if (handle != 1)
        fail("write to a handle other than standard output");
    // Counts calls, not bytes, so the Result shows whether output went out in one piece.
    ++machine().output_writes;
    const u8* p = static_cast<const u8*>(data);
    while (count--)
        console_output(*p++);
}

// Notes how much output stood before a keyboard call.
static void keyboard_call()
{
    Machine& m = machine();
    // Calls beyond the limit go unrecorded and do not fail the run.
    if (m.keyboard_calls < KeyboardCallLimit)
        m.output_at_keyboard[m.keyboard_calls++] = m.output_length;
}

static bool keys_typed()
{
    Machine& m = machine();
    return m.clock_hundredths >= m.keys_typed_at;
}

// DOS's break check on console input: a Ctrl-C waiting is taken and
// INT 23h called.
static void break_check()
{
    Machine& m = machine();
    if (m.input_from == Input::Console && m.key_read < m.key_count && keys_typed() &&
        m.keys[m.key_read] == 0x03) {
        ++m.key_read;
        ctrl_c();
    }
}

static u8 next_key()
{
    Machine& m = machine();
    if (m.key_read < m.key_count && m.input_from != Input::Nul) {
        if (!keys_typed())
            m.clock_hundredths = m.keys_typed_at;
        break_check();
        return m.keys[m.key_read++];
    }
    // A run that reads more keys than the test queued, or reads NUL by
    // 08h or 0Ah, would wait or read for ever on a real machine; Enter lets
    // it end, and the test sees the overrun.
    m.keyboard_overrun = true;
    return '\r';
}

u8 dos_input_no_echo()
{
    keyboard_call();
    return next_key();
}

bool dos_input_waiting()
{
    keyboard_call();
    break_check();
    Machine& m = machine();
    // A wait that no key will ever end (no limit, the keys all read) goes
    // on until the user gives up: a day after the start, longer than any
    // limit a wait can have, the run ends as Ctrl-C ends it.
    if (m.key_read == m.key_count && m.clock_hundredths - m.clock_at_start > 24u * 360000u) {
        m.keyboard_overrun = true;
        ctrl_c();
    }
    return m.key_read < m.key_count && keys_typed();
}

u16 dos_read_input()
{
    keyboard_call();
    Machine& m = machine();
    if (m.input_from == Input::Console)
        fail("standard input read by handle from the console");
    if (m.input_from == Input::Nul || m.key_read == m.key_count)
        return InputEnded;
    return m.keys[m.key_read++];
}

// DOS line input: echo, backspace edits, at most capacity - 1 characters
// before the CR. The extended keys edit the previous entry, and there is
// none when the count byte is 0, so they add nothing.
void dos_buffered_input(u8* buffer)
{
    keyboard_call();
    // The buffer holds its capacity at 0, the count at 1 and the text from 2. With capacity 0 not
    // even the CR has room, so no key is taken.
    u8 capacity = buffer[0];
    if (capacity == 0)
        return;
    u8 count = 0;
    for (;;) {
        u8 c = next_key();
        if (c == '\r') {
            buffer[2 + count] = '\r';
            console_output('\r');
            break;
        }
        // An extended key arrives as 0 and then its code. The code must be read here, or it would
        // be entered as a character.
        if (c == 0) {
            next_key();
            continue;
        }
        if (c == 8) {
            if (count) {
                --count;
                // Back, blank, back: the character is wiped from the screen and the cursor ends in
                // its place.
                console_output(8);
                console_output(' ');
                console_output(8);
            }
            continue;
        }
        // One place is kept for the CR: a capacity of 5 takes four characters, and the fifth
        // beeps.
        if (count + 1 < capacity) {
            buffer[2 + count++] = c;
            console_output(c);
        } else {
            console_output(7);   // DOS beeps at a full line
        }
    }
    // The count leaves out the CR.
    buffer[1] = count;
}

// ---- Clock ----

DosTime dos_get_time()
{
    Machine& m = machine();
    // Wraps at 24 hours, though the date does not move. For example, 4500123 hundredths give
    // 12:30:01.23.
    u32 t = m.clock_hundredths % (24u * 360000u);
    DosTime time;
    time.hour = (u8)(t / 360000);
    time.minute = (u8)(t / 6000 % 60);
    time.second = (u8)(t / 100 % 60);
    time.hundredths = (u8)(t % 100);
    // Each reading moves the clock on by the set step, after the time returned was worked out.
    // This lets a loop that waits for a time come to an end.
    m.clock_hundredths += m.clock_step;
    return time;
}

// The BIOS counts 1,573,040 ticks a day, 18.2065 a second: the low word,
// read from the clock, which moves on as at every reading.
u16 bios_ticks()
{
    Machine& m = machine();
    unsigned long long t = m.clock_hundredths % (24u * 360000u);
    m.clock_hundredths += m.clock_step;
    return (u16)(t * TicksPerDay / (24u * 360000u));
}

DosDate dos_get_date()
{
    Machine& m = machine();
    DosDate date = m.date;
    for (u32 days = m.clock_hundredths / (24u * 360000u); days; --days) {
        static const u8 Length[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        bool leap = date.year % 4 == 0 && (date.year % 100 != 0 || date.year % 400 == 0);
        date.weekday = (u8)((date.weekday + 1) % 7);
        if (++date.day <= Length[date.month - 1] + (date.month == 2 && leap))
            continue;
        date.day = 1;
        if (++date.month > 12) {
            date.month = 1;
            ++date.year;
        }
    }
    m.clock_hundredths += m.date_step;
    return date;
}

// ---- Interrupt vectors and expanded memory ----

FarAddress dos_get_vector(u8 number)
{
    // A vector is four bytes, offset before segment; INT 67h lies at 19Ch.
    u32 at = number * 4u;
    return FarAddress{read16(at), read16(at + 2)};
}

void dos_set_vector(u8 number, FarAddress handler)
{
    u32 at = number * 4u;
    for (u32 i = 0; dos_write_hook && i < 4; ++i)
        dos_write_hook(at + i, false);
    write16(at, handler.offset);
    write16(at + 2, handler.segment);
}

static bool manager_present()
{
    // Looks for the device name in the segment the vector points to, ignoring its offset, as
    // programs do to detect EMS.
    FarAddress v = dos_get_vector(0x67);
    return memcmp(memory() + linear(v.segment, 0x0A), "EMMXXXX0", 8) == 0;
}

u8 ems_get_status()
{
    if (!manager_present())
        fail("INT 67h called with no manager behind it");
    return machine().ems_status;
}

u8 ems_page_counts(u16* free_pages)
{
    if (!manager_present())
        fail("INT 67h called with no manager behind it");
    *free_pages = machine().ems_free_pages;
    return machine().ems_page_count_status;
}

void memory_short()
{
    char line[64];
    // 64 paragraphs make 1 KB, rounded up: 300h paragraphs give 12.
    int n = snprintf(line, sizeof line, "ZOLV needs %u KB of free memory.\r\n",
                     (program_paragraphs() + 63u) / 64u);
    for (int i = 0; i < n; ++i)
        console_output((u8)line[i]);
    dos_terminate(0);
}

void dos_terminate(u8 code)
{
    machine().exit_code = code;
    end_process(Termination::Normal);
}

namespace fake {

void end_process(Termination how)
{
    Machine& m = machine();
    if (m.terminated)
        fail("the process ended twice");
    u16 prefix = m.program_prefix;
    // DOS puts INT 22h, 23h and 24h back from the prefix.
    for (u16 v = 0x22; v <= 0x24; ++v) {
        u16 at = (u16)(0x0A + (v - 0x22) * 4);
        write16(v * 4u, read16(linear(prefix, at)));
        write16(v * 4u + 2, read16(linear(prefix, (u16)(at + 2))));
    }
    // DOS frees the process's blocks unless it stays resident; the fake
    // leaves their headers as they are and counts them free (owner_at).
    m.termination = how;
    m.terminated = true;
    if (run_end)
        longjmp(*run_end, 1);
    fail("program ended outside a run");
}

// The owner of the block that holds `at`; 0 when it is free, or its
// owner has ended without staying resident, or no block holds it.
static u16 owner_at(u32 at)
{
    Machine& m = machine();
    for (u16 h = ChainStart; valid(h); h = next_of(h)) {
        u32 start = linear((u16)(h + 1), 0);
        // Header bytes lie between blocks and belong to nobody here.
        if (at >= start && at < start + size_of(h) * 16u) {
            u16 owner = owner_of(h);
            bool gone = owner == m.program_prefix && m.terminated &&
                        m.termination != Termination::Resident;
            return gone ? 0 : owner;
        }
        if (type_of(h) == 'Z')
            break;
    }
    return 0;
}

bool allocated(u32 at)
{
    // True for any holder, including DOS and the shell; it does not tell who holds the byte.
    return owner_at(at) != 0;
}

u32 bytes_owned(u16 owner)
{
    u32 bytes = 0;
    for (u16 h = ChainStart; valid(h); h = next_of(h)) {
        if (owner_of(h) == owner)
            bytes += (size_of(h) + 1u) * 16;
        if (type_of(h) == 'Z')
            break;
    }
    return bytes;
}

static u32 core_address(u16 segment, u16 offset)
{
    u32 at = linear(segment, offset);
    // Applied to each byte, even of a word, so a word that straddles the end of the block fails.
    // These accesses bypass far_byte and run no hook.
    if (!allocated(at))
        fail("the resident core used a byte outside the block it holds");
    return at;
}

u8 core_read8(u16 segment, u16 offset)
{
    return memory()[core_address(segment, offset)];
}

u16 core_read16(u16 segment, u16 offset)
{
    return (u16)(core_read8(segment, offset) | core_read8(segment, (u16)(offset + 1)) << 8);
}

}  // namespace fake

// ---- Set-up ----

namespace fake {

static u16 paragraphs_for(u32 bytes)
{
    // Rounds up: 17 bytes need 2 paragraphs, and 0 bytes need none.
    return (u16)((bytes + 15) / 16);
}

// Writes entries and the terminator at `segment`; returns the bytes used.
static u32 write_entries(u16 segment, const std::vector<std::string>& list)
{
    // The block must already be large enough. "A=1" takes 5 bytes with both NULs; an empty list is
    // the terminator alone and takes 1.
    u32 at = linear(segment, 0);
    u32 start = at;
    for (const std::string& e : list) {
        memcpy(memory() + at, e.data(), e.size());
        at += (u32)e.size();
        memory()[at++] = 0;
    }
    memory()[at++] = 0;
    return at - start;
}

static void make_prefix(u16 segment, u16 parent, u16 environment)
{
    u32 at = linear(segment, 0);
    // Clears the tail and the saved vectors as well, so both have to be filled in after this call.
    memset(memory() + at, 0, 256);
    memory()[at] = 0xCD;   // INT 20h
    memory()[at + 1] = 0x20;
    write16(at + 0x16, parent);
    write16(at + 0x2C, environment);
}

void install(const Setup& setup)
{
    Machine& m = machine();
    memset(&m, 0, offsetof(Machine, output));

    u16 shell_env_paragraphs = paragraphs_for(setup.shell_environment_size);
    u16 h = ChainStart;
    auto block = [&](char type, u16 owner, u16 paragraphs) {
        u16 data = (u16)(h + 1);
        make_header(h, type, owner, paragraphs);
        h = (u16)(h + paragraphs + 1);
        return data;
    };
    // The blocks below the program's. DOS's data block grows so that the
    // program lands at program_prefix_wanted() whenever the rest leaves room: then
    // its code lies where the emulator translated it in the runs before.
    u16 parent = 0, dead_feeder = 0, own = 0;
    for (u16 pad = 0;; pad = (u16)(program_prefix_wanted() - h - 1)) {
        h = ChainStart;
        auto shell_blocks = [&] {
            m.shell_prefix = (u16)(h + 1);
            block('M', m.shell_prefix, 0x10);
            m.shell_environment = block('M', m.shell_prefix, shell_env_paragraphs);
        };
        switch (setup.layout) {
        case ShellLayout::SecondBlock:
            block('M', 8, (u16)(0x40 + pad));                       // DOS data
            shell_blocks();
            break;
        case ShellLayout::BelowChain: {
            // The shell's prefix, a header and its environment below the chain.
            u16 below = (u16)(ChainStart - shell_env_paragraphs - 1 - 0x10);
            m.shell_prefix = below;
            make_header((u16)(below - 1), 'M', below, 0x10);
            make_header((u16)(below + 0x10), 'M', below, shell_env_paragraphs);
            m.shell_environment = (u16)(below + 0x11);
            block('M', 8, (u16)(0x40 + pad));
            break;
        }
        case ShellLayout::FourthBlock:
            block('M', 8, (u16)(0x40 + pad));                       // DOS data
            block('M', 8, 0x80);                       // DOS code
            block('M', 0, 0x10);                       // free
            shell_blocks();
            break;
        }
        make_prefix(m.shell_prefix, m.shell_prefix,
                    setup.shell_environment_field_zero ? 0 : m.shell_environment);
        write_entries(m.shell_environment, setup.shell_environment);
        parent = m.shell_prefix;
        if (setup.secondary_shell) {
            m.secondary_prefix = (u16)(h + 1);
            block('M', m.secondary_prefix, 0x10);
            memcpy(memory() + linear((u16)(m.secondary_prefix - 1), 8), "COMMAND", 8);
            m.secondary_environment = block('M', m.secondary_prefix, shell_env_paragraphs);
            make_prefix(m.secondary_prefix, m.shell_prefix, m.secondary_environment);
            write_entries(m.secondary_environment, setup.shell_environment);
            parent = m.secondary_prefix;
        }

        dead_feeder = 0;
        if (setup.dead_feeder_below) {
            dead_feeder = block('M', 0, DeadFeederParagraphs);
            memcpy(memory() + linear(dead_feeder, CoreKeyboardEntry - 4), "ZKF1", 4);
        }

        // The program's own environment: entries, terminator, then as DOS
        // does a count word and the program's path.
        own = 0;
        if (!setup.no_own_environment) {
            const std::vector<std::string>& list =
                setup.own_environment_from_shell ? setup.shell_environment
                                                 : setup.own_environment;
            u32 bytes = 0;
            for (const std::string& e : list)
                bytes += (u32)e.size() + 1;
            bytes += 1 + 2 + sizeof "C:\\ZOLV.COM";
            own = block('M', 0, paragraphs_for(bytes));
            u32 used = write_entries(own, list);
            u32 at = linear(own, 0) + used;
            write16(at, 1);
            memcpy(memory() + at + 2, "C:\\ZOLV.COM", sizeof "C:\\ZOLV.COM");
        }
        if (pad || h + 1u >= program_prefix_wanted())
            break;
        u32 low = linear((u16)(std::min<u16>(ChainStart, m.shell_prefix) - 1), 0);
        memset(memory() + low, 0, linear(h, 16) - low);
    }
    m.program_prefix = (u16)(h + 1);
    if (own)
        write16(linear((u16)(own - 1), 1), m.program_prefix);
    u16 rest = (u16)(MemoryTop - h - 1);
    u16 given = setup.program_block_paragraphs;
    if (given == 0 || given + 1u >= rest) {
        block('Z', m.program_prefix, rest);
    } else {
        block('M', m.program_prefix, given);
        u16 resident = (u16)(h + 1);
        u16 size = (u16)(MemoryTop - h - 1);
        block('Z', resident, size);
        memset(memory() + linear(resident, 0), ResidentFill, size * 16u);
    }
    make_prefix(m.program_prefix, parent, own);

    // The command tail: length, text, CR.
    std::string tail = setup.tail.substr(0, 126);
    u32 at = linear(m.program_prefix, 0x80);
    memory()[at] = (u8)tail.size();
    memcpy(memory() + at + 1, tail.data(), tail.size());
    memory()[at + 1 + tail.size()] = '\r';
    if (!setup.prefix_tail.empty())
        memcpy(memory() + at, setup.prefix_tail.data(), std::min<size_t>(setup.prefix_tail.size(), 128));

    m.key_count = (u32)std::min<size_t>(setup.keys.size(), KeyLimit);
    memcpy(m.keys, setup.keys.data(), m.key_count);
    m.keys_typed_at = setup.keys_typed_at_hundredths;
    m.input_from = setup.input;
    m.clock_hundredths = setup.clock_hundredths;
    m.clock_at_start = setup.clock_hundredths;
    m.clock_step = setup.clock_step_hundredths;
    m.date_step = setup.date_step_hundredths;
    m.date = setup.date;
    write16(0x46C, (u16)setup.bios_ticks);
    write16(0x46E, (u16)(setup.bios_ticks >> 16));
    m.ticks_per_keyboard_call = setup.ticks_per_keyboard_call;
    m.shift_state = setup.shift_state;
    m.child_return_code = setup.child_return_code;

    // Expanded memory: a device header whose name stands at offset 0Ah.
    if (setup.ems_present) {
        u16 manager = EmsSegment;
        memcpy(memory() + linear(manager, 0x0A), "EMMXXXX0", 8);
        dos_set_vector(0x67, FarAddress{EmsEntryOffset, manager});
    }
    m.ems_status = setup.ems_status;
    m.ems_page_count_status = setup.ems_page_count_status;
    m.ems_free_pages = setup.ems_free_pages;

    dos_set_vector(0x16, FarAddress{BiosKeyboardOffset, BiosSegment});
    if (setup.stale_keyboard_vector)
        dos_set_vector(0x16, FarAddress{CoreKeyboardEntry, m.program_prefix});
    if (dead_feeder)
        dos_set_vector(0x16, FarAddress{CoreKeyboardEntry, dead_feeder});
    m.dead_feeder = dead_feeder;
    m.keyboard_vector_before = dos_get_vector(0x16);
    // The system's Ctrl-C and critical-error handlers, as the prefix
    // keeps them for DOS to put back.
    dos_set_vector(0x23, FarAddress{SystemBreakOffset, BiosSegment});
    dos_set_vector(0x24, FarAddress{SystemCriticalOffset, BiosSegment});
    for (u16 v = 0x22; v <= 0x24; ++v) {
        u32 at = linear(m.program_prefix, (u16)(0x0A + (v - 0x22) * 4));
        write16(at, read16(v * 4u));
        write16(at + 2, read16(v * 4u + 2));
    }
    write16(linear(SwappableDataSegment, 0x10), m.program_prefix);
    m.fault = setup.fault;
    m.fault_at = setup.fault_at;
    m.system_answer = setup.system_answer;
    m.fail_allowed = setup.fail_allowed;
    m.break_on = setup.break_on;
    m.no_swappable_data_area = setup.no_swappable_data_area;
    for (char d : setup.not_ready_drives)
        if ((d | 0x20) >= 'a' && (d | 0x20) <= 'z')
            m.not_ready[(d | 0x20) - 'a'] = true;

    install_files(setup);
    install_programs(setup);
    install_screen(setup);
    install_bios(dead_feeder);

    // The image as DOS loads a .COM, and in the prefix the segment past
    // the block.
    const std::vector<u8>& image = program_image();
    u16 block_size = size_of((u16)(m.program_prefix - 1));
    if (block_size < image_paragraphs())
        fail("DOS loads no .COM into a block smaller than its image");
    memcpy(memory() + linear(m.program_prefix, 0x100), image.data(), image.size());
    // What the rest of the program's segment held before: DOS clears
    // nothing there, so neither the bss nor the stack starts as zeros.
    u32 image_end = linear(m.program_prefix, 0x100) + (u32)image.size();
    u32 start = linear(m.program_prefix, 0);
    u32 segment_end = std::min(start + 0x10000, start + block_size * 16u);
    memset(memory() + image_end, LeftoverFill, segment_end - image_end);
    write16(linear(m.program_prefix, 2), (u16)(m.program_prefix + block_size));
}

// The fake's BIOS and DOS in memory: the vectors of what the host
// answers point at an IRET each in the BIOS segment (the host answers
// before it runs), and the expanded memory manager's entry is one too.
// A dead core's block leads to the host, which notes that it was reached.
void install_bios(u16 dead_feeder)
{
    const u16 entries[] = {BiosKeyboardOffset, SystemBreakOffset, SystemCriticalOffset,
                           VideoOffset, ClockOffset, DosOffset, MultiplexOffset,
                           DeadCoreOffset, FreedChildOffset};
    for (u16 offset : entries)
        memory()[linear(BiosSegment, offset)] = 0xCF;
    memory()[linear(EmsSegment, EmsEntryOffset)] = 0xCF;
    const std::pair<u8, u16> vectors[] = {{0x10, VideoOffset}, {0x1A, ClockOffset},
                                          {0x21, DosOffset}, {0x2F, MultiplexOffset}};
    for (const auto& [number, offset] : vectors) {
        write16(number * 4u, offset);
        write16(number * 4u + 2, BiosSegment);
    }
    if (dead_feeder)
        far_jump(linear(dead_feeder, CoreKeyboardEntry), DeadCoreOffset);
}

void far_jump(u32 at, u16 bios_offset)
{
    const u8 jump[] = {0xEA, (u8)bios_offset, (u8)(bios_offset >> 8), (u8)BiosSegment,
                       (u8)(BiosSegment >> 8)};
    memcpy(memory() + at, jump, sizeof jump);
    code_written(at, sizeof jump);
}

std::string output()
{
    Machine& m = machine();
    return std::string(reinterpret_cast<char*>(m.output), m.output_length);
}

u16 shell_environment_segment() { return machine().shell_environment; }
u16 shell_prefix_segment() { return machine().shell_prefix; }
u16 own_environment_segment() { return read16(linear(machine().program_prefix, 0x2C)); }

std::vector<std::string> entries(u16 segment)
{
    std::vector<std::string> list;
    // Segment 0 stands for no environment and gives an empty list.
    if (segment == 0)
        return list;
    u32 at = linear(segment, 0);
    u32 end = at + (u32)size_of((u16)(segment - 1)) * 16;
    // Stops at the terminator or at the end of the block. An entry cut off by the block's end is
    // still listed; well_formed is what reports that case.
    while (at < end && memory()[at]) {
        std::string e;
        while (at < end && memory()[at])
            e += (char)memory()[at++];
        ++at;
        list.push_back(e);
    }
    return list;
}

// Entries, each ended by NUL, and a terminator inside the block's size.
static bool well_formed(u16 segment)
{
    u32 at = linear(segment, 0);
    u32 end = at + (u32)size_of((u16)(segment - 1)) * 16;
    while (at < end) {
        if (memory()[at] == 0)
            return true;
        while (at < end && memory()[at])
            ++at;
        // Steps over the NUL. If the entry ran to the end of the block, this goes past `end` and
        // the result is false.
        ++at;
    }
    return false;
}

// What a run left behind; `failure` is set when it did not end well.
Result collect(std::string failure, bool with_memory)
{
    Machine& m = machine();
    Result r;
    if (failure.empty() && m.failure[0])
        failure = m.failure;
    if (failure.empty() && !m.terminated)
        failure = "the run did not end through DOS Terminate";
    r.failure = failure;
    r.output = output();
    r.output_writes = m.output_writes;
    r.output_at_keyboard.assign(m.output_at_keyboard, m.output_at_keyboard + m.keyboard_calls);
    r.screen = screen();
    r.cursor = cursor();
    r.shared_area.assign(m.memory + 0x4F0, m.memory + 0x500);
    r.beeps = m.beeps;
    r.cell_writes = m.cell_writes;
    r.exit_code = m.terminated ? m.exit_code : -1;
    r.shell_environment = entries(m.shell_environment);
    r.shell_environment_well_formed = well_formed(m.shell_environment);
    r.secondary_environment = entries(m.secondary_environment);
    r.own_environment_segment = own_environment_segment();
    r.own_environment = entries(r.own_environment_segment);
    for (u32 i = 0; i < m.exec_count && i < ExecLimit; ++i) {
        const ExecRecord& e = m.exec_calls[i];
        ExecCall call;
        call.path = e.path;
        call.environment = e.environment;
        call.tail.assign(reinterpret_cast<const char*>(e.tail), e.tail[0] + 2u);
        call.first_fcb.assign(reinterpret_cast<const char*>(e.first_fcb), 16);
        call.second_fcb.assign(reinterpret_cast<const char*>(e.second_fcb), 16);
        call.environment_entries = entries(e.environment);
        r.exec_calls.push_back(call);
    }
    for (u32 i = 0; i < m.search_count; ++i)
        r.searches.push_back(m.searches[i]);
    r.child_keyboard.assign(m.child_answers, m.child_answers + m.child_answer_count);
    r.keyboard_vector_at_exec = m.keyboard_vector_at_exec;
    r.keyboard_vector = dos_get_vector(0x16);
    r.keyboard_vector_before = m.keyboard_vector_before;
    r.keyboard_vector_allocated = allocated(linear(r.keyboard_vector.segment, r.keyboard_vector.offset));
    r.vectors_23_24_as_before =
        read16(0x23 * 4) == SystemBreakOffset && read16(0x23 * 4 + 2) == BiosSegment &&
        read16(0x24 * 4) == SystemCriticalOffset && read16(0x24 * 4 + 2) == BiosSegment;
    r.child_stayed_resident = m.child_prefix != 0;
    r.child_found_vectors_valid = true;
    for (FarAddress v : m.child_found)
        if (m.child_prefix && v.segment != BiosSegment && !allocated(linear(v.segment, v.offset)))
            r.child_found_vectors_valid = false;
    r.termination = m.termination;
    r.reached_dead_handler = m.reached_dead_handler;
    r.bytes_held_at_exec = m.bytes_held_at_exec;
    // Measured where the block holds the whole stack and no child ran.
    const ProgramLayout& layout = program_layout();
    if (m.exec_count == 0 && size_of((u16)(m.program_prefix - 1)) * 16u >= layout.stack_top) {
        u32 at = linear(m.program_prefix, layout.stack_bottom);
        u32 top = linear(m.program_prefix, layout.stack_top);
        while (at < top && m.memory[at] == LeftoverFill)
            ++at;
        r.stack_bytes_used = top - at;
    }
    r.program_block_paragraphs = size_of((u16)(m.program_prefix - 1));
    r.current_drive = m.current_drive;
    r.keyboard_overrun = m.keyboard_overrun;
    r.keys_read = m.key_read;
    r.clock_hundredths = m.clock_hundredths;
    r.image_start.assign(reinterpret_cast<const char*>(m.memory + linear(m.program_prefix, 0x100)), 16);
    if (with_memory)
        r.memory.assign(m.memory, m.memory + MemorySize);
    return r;
}

}  // namespace fake
