// The emulated CPU of the fake machine. Unicorn runs the program's bytes
// in real mode on the fake's memory itself (mapped with uc_mem_map_ptr),
// so every byte the program writes is the fake's at once. An INT
// instruction whose vector still points at one of the fake's BIOS or DOS
// entries is answered on the host, from the registers; any other vector
// (hooked by the program or its child) is entered as the CPU enters it:
// flags, CS and IP pushed, on through the vector table. Code that jumps
// to a fake entry (a handler chaining on) is answered there, with the
// flags it returns written into the frame that the entry's IRET pops.
#include "tests/emu/emulator.h"

#include <unicorn/unicorn.h>

#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace emu {

unsigned char* coverage = nullptr;
unsigned coverage_size = 0;
unsigned char* reached = nullptr;

}  // namespace emu

using namespace fake;

namespace {

// More blocks than any run executes: the run did not end.
enum : unsigned long long { BlockLimit = 20000000 };
enum : unsigned { MaxDepth = 16, LowPage = 0x1000 };

enum class Entry { None, Keyboard, Break, Critical, Video, Clock, Dos, Multiplex, Ems, DeadCore,
                   FreedChild };

Entry entry_at(u32 at)
{
    if (at == linear(EmsSegment, EmsEntryOffset))
        return Entry::Ems;
    if ((at >> 16) != 0xF)
        return Entry::None;
    switch ((u16)(at - 0xF0000)) {
    case BiosKeyboardOffset: return Entry::Keyboard;
    case SystemBreakOffset: return Entry::Break;
    case SystemCriticalOffset: return Entry::Critical;
    case VideoOffset: return Entry::Video;
    case ClockOffset: return Entry::Clock;
    case DosOffset: return Entry::Dos;
    case MultiplexOffset: return Entry::Multiplex;
    case DeadCoreOffset: return Entry::DeadCore;
    case FreedChildOffset: return Entry::FreedChild;
    }
    return Entry::None;
}

struct Emulator {
    uc_engine* uc = nullptr;
    uc_context* saved[MaxDepth] = {};
    unsigned depth = 0;
    u16 translated_prefix = 0;      // where the image lay when last run
    unsigned long long blocks = 0;
    u32 image_start = 0, image_end = 0;
    bool over = false;              // the run ended or failed
    bool running = false;           // a whole run is under way
    bool tick_read = false;         // the tick word read since the last answer
    unsigned long long instructions = 0;   // while a count is asked for
    // Code the host wrote: forgotten again when the next run starts, as
    // the set-up puts other bytes there.
    std::vector<std::pair<u32, u32>> host_code;
};

Emulator& emulator();

u16 read16(u32 at) { return (u16)(memory()[at] | memory()[at + 1] << 8); }
void write16(u32 at, u16 v)
{
    memory()[at] = (u8)v;
    memory()[at + 1] = (u8)(v >> 8);
}

const int RegisterIds[] = {UC_X86_REG_AX, UC_X86_REG_BX, UC_X86_REG_CX, UC_X86_REG_DX,
                           UC_X86_REG_SI, UC_X86_REG_DI, UC_X86_REG_BP, UC_X86_REG_DS,
                           UC_X86_REG_ES};
enum { RegisterCount = 9 };

// The 16-bit registers of `r` (not its flags) from the CPU, and back.
void read_registers(uc_engine* uc, Registers& r)
{
    uint64_t values[RegisterCount] = {};
    void* pointers[RegisterCount];
    for (int i = 0; i < RegisterCount; ++i)
        pointers[i] = &values[i];
    uc_reg_read_batch(uc, const_cast<int*>(RegisterIds), pointers, RegisterCount);
    u16* fields[RegisterCount] = {&r.ax, &r.bx, &r.cx, &r.dx, &r.si, &r.di, &r.bp, &r.ds, &r.es};
    for (int i = 0; i < RegisterCount; ++i)
        *fields[i] = (u16)values[i];
}

// Only those that differ from `was`: most answers change AX alone.
void write_registers(uc_engine* uc, const Registers& r, const Registers& was)
{
    const u16 now[RegisterCount] = {r.ax, r.bx, r.cx, r.dx, r.si, r.di, r.bp, r.ds, r.es};
    const u16 before[RegisterCount] = {was.ax, was.bx, was.cx, was.dx, was.si,
                                       was.di, was.bp, was.ds, was.es};
    for (int i = 0; i < RegisterCount; ++i)
        if (now[i] != before[i]) {
            uint64_t v = now[i];
            uc_reg_write(uc, RegisterIds[i], &v);
        }
}

u16 reg(uc_engine* uc, int id)
{
    uint64_t v = 0;
    uc_reg_read(uc, id, &v);
    return (u16)v;
}

void set_reg(uc_engine* uc, int id, uint64_t v)
{
    uc_reg_write(uc, id, &v);
}

// The run is over: a failure already recorded, or the program's end.
void stop(Emulator& e)
{
    e.over = true;
    uc_emu_stop(e.uc);
}

void stop_with(Emulator& e, const char* why)
{
    Machine& m = machine();
    if (!m.failure[0])
        snprintf(m.failure, sizeof m.failure, "%s", why);
    stop(e);
}

void answer(Entry entry, Registers& r)
{
    switch (entry) {
    case Entry::Keyboard: bios_keyboard(r); break;
    case Entry::Break: system_break(r); break;
    case Entry::Critical: system_critical(r); break;
    case Entry::Video: emu::video(r); break;
    case Entry::Clock: emu::clock(r); break;
    case Entry::Dos: emu::dos(r); break;
    case Entry::Multiplex: emu::multiplex(r); break;
    case Entry::Ems: emu::ems(r); break;
    case Entry::DeadCore: dead_core(r); break;
    case Entry::FreedChild: fail("INT 16h leads into free memory");
    case Entry::None: break;
    }
}

// One answer of the host. The fake ends a run (DOS Terminate, a failure)
// with a jump to run_end, which lands here, above the emulator's own
// frames; then the emulation stops. False when the run is over.
bool host_answer(Emulator& e, Entry entry, Registers& r)
{
    jmp_buf here;
    jmp_buf* volatile outer = run_end;
    run_end = &here;
    if (setjmp(here) == 0) {
        answer(entry, r);
        run_end = outer;
        e.tick_read = false;
        return true;
    }
    run_end = outer;
    stop(e);
    return false;
}

void on_interrupt(uc_engine* uc, u32 number, void*)
{
    Emulator& e = emulator();
    if (e.over)
        return;
    FarAddress vector = {read16(number * 4u), read16(number * 4u + 2)};
    Entry entry = entry_at(linear(vector.segment, vector.offset));
    if (entry != Entry::None) {
        Registers r;
        read_registers(uc, r);
        uint64_t flags = 0;
        uc_reg_read(uc, UC_X86_REG_EFLAGS, &flags);
        r.flags = (u16)flags;
        const Registers was = r;
        if (host_answer(e, entry, r)) {
            write_registers(uc, r, was);
            if (r.flags != was.flags)
                set_reg(uc, UC_X86_REG_EFLAGS, (flags & ~0xFFFFull) | r.flags);
        }
        return;
    }
    if (vector.segment == 0 && vector.offset == 0) {
        char why[64];
        snprintf(why, sizeof why, "INT %02Xh with no handler behind it", number);
        stop_with(e, why);
        return;
    }
    // As the CPU enters it: FLAGS, CS, IP (past the INT) pushed, IF and
    // TF cleared, on at the vector.
    u16 ss = reg(uc, UC_X86_REG_SS), sp = reg(uc, UC_X86_REG_SP);
    uint64_t flags = 0;
    uc_reg_read(uc, UC_X86_REG_EFLAGS, &flags);
    sp = (u16)(sp - 6);
    write16(linear(ss, sp), reg(uc, UC_X86_REG_IP));
    write16(linear(ss, (u16)(sp + 2)), reg(uc, UC_X86_REG_CS));
    write16(linear(ss, (u16)(sp + 4)), (u16)flags);
    set_reg(uc, UC_X86_REG_SP, sp);
    set_reg(uc, UC_X86_REG_EFLAGS, flags & ~0x300ull);
    set_reg(uc, UC_X86_REG_CS, vector.segment);
    set_reg(uc, UC_X86_REG_IP, vector.offset);
}

// Code that reaches a fake entry by a jump: the frame of the interrupt
// that led here is on the stack, and the entry's IRET pops it.
void on_bios_code(uc_engine* uc, uint64_t address, u32, void*)
{
    Emulator& e = emulator();
    Entry entry = entry_at((u32)address);
    if (entry == Entry::None || e.over)
        return;
    Registers r;
    read_registers(uc, r);
    u32 frame_flags = linear(reg(uc, UC_X86_REG_SS), (u16)(reg(uc, UC_X86_REG_SP) + 4));
    r.flags = read16(frame_flags);
    const Registers was = r;
    if (host_answer(e, entry, r)) {
        write_registers(uc, r, was);
        write16(frame_flags, r.flags);
    }
}

// The first page (the vectors and the BIOS's data) is reached through
// these, for the BIOS's tick count at 0040:006Ch, which the fake keeps
// two ways, as for native code: a word read (the program's bios_ticks())
// is the clock's, and moves the clock on; a doubleword read (the core's
// wait) is the tick word, and when it polls (reads again with no service
// called between) the timer has ticked meanwhile. The page holds no code.
uint64_t low_page_read(uc_engine*, uint64_t at, unsigned size, void*)
{
    if (at == 0x46C && size == 2)
        return bios_ticks();
    if (at == 0x46C && size == 4) {
        Emulator& e = emulator();
        if (e.tick_read)
            advance_ticks(1);
        e.tick_read = true;
        return tick_count();
    }
    uint64_t v = 0;
    for (unsigned i = 0; i < size; ++i)
        v |= (uint64_t)memory()[at + i] << (8 * i);
    return v;
}

void low_page_write(uc_engine*, uint64_t at, unsigned size, uint64_t value, void*)
{
    for (unsigned i = 0; i < size; ++i)
        memory()[at + i] = (u8)(value >> (8 * i));
}

void count_instruction(uc_engine*, uint64_t, u32, void*)
{
    ++emulator().instructions;
}

void on_block(uc_engine*, uint64_t address, u32, void*)
{
    Emulator& e = emulator();
    if (++e.blocks > BlockLimit) {
        stop_with(e, "the run did not end");
        return;
    }
    // The core's stand-in for a lost handler answers no key: not fed.
    static const u16 no_key_entry = program_layout().no_key_entry;
    if (address == linear(machine().program_prefix, no_key_entry))
        ++machine().unfed_keyboard_answers;
    if (emu::coverage && address >= e.image_start && address < e.image_end) {
        u32 at = (u32)(address - e.image_start + 0x100) % emu::coverage_size;
        emu::coverage[at]++;
        if (emu::reached)
            emu::reached[at] = 1;
    }
}

Emulator& emulator()
{
    static Emulator* made = [] {
        Emulator* e = new Emulator;
        uc_err err = uc_open(UC_ARCH_X86, UC_MODE_16, &e->uc);
        if (!err)
            err = uc_mmio_map(e->uc, 0, LowPage, low_page_read, nullptr, low_page_write, nullptr);
        if (!err)
            err = uc_mem_map_ptr(e->uc, LowPage, MemorySize + GuardBytes - LowPage, UC_PROT_ALL,
                                 memory() + LowPage);
        uc_hook hook;
        if (!err)
            err = uc_hook_add(e->uc, &hook, UC_HOOK_INTR, (void*)on_interrupt, nullptr, 1, 0);
        if (!err)
            err = uc_hook_add(e->uc, &hook, UC_HOOK_CODE, (void*)on_bios_code, nullptr, 0xF0000,
                              0xFFFFF);
        if (!err)
            err = uc_hook_add(e->uc, &hook, UC_HOOK_CODE, (void*)on_bios_code, nullptr,
                              linear(EmsSegment, EmsEntryOffset), linear(EmsSegment, EmsEntryOffset));
        if (!err)
            err = uc_hook_add(e->uc, &hook, UC_HOOK_BLOCK, (void*)on_block, nullptr, 1, 0);
        for (unsigned i = 0; !err && i < MaxDepth; ++i)
            err = uc_context_alloc(e->uc, &e->saved[i]);
        if (err) {
            fprintf(stderr, "fake machine: Unicorn: %s\n", uc_strerror(err));
            abort();
        }
        return e;
    }();
    return *made;
}

// Runs from `begin` until `until`. A HLT waits for the next timer tick:
// the clock moves on by one and the run goes on after it.
uc_err go(Emulator& e, u32 begin, u32 until)
{
    for (;;) {
        uc_err err = uc_emu_start(e.uc, begin, until, 0, 0);
        if (err || e.over)
            return err;
        u32 at = linear(reg(e.uc, UC_X86_REG_CS), reg(e.uc, UC_X86_REG_IP));
        if (at == until || at == 0 || memory()[at - 1] != 0xF4)
            return UC_ERR_OK;
        machine().clock_hundredths += 5;
        advance_ticks(1);
        begin = at;
    }
}

void cpu_stopped(Emulator& e, uc_err err)
{
    char why[128];
    snprintf(why, sizeof why, "the CPU stopped at %04X:%04X: %s", reg(e.uc, UC_X86_REG_CS),
             reg(e.uc, UC_X86_REG_IP), uc_strerror(err));
    stop_with(e, why);
}

}  // namespace

namespace fake {

void code_written(u32 at, u32 bytes)
{
    Emulator& e = emulator();
    uc_ctl_remove_cache(e.uc, at, at + bytes);
    e.host_code.push_back({at, at + bytes});
}

void call_interrupt(u8 number, Registers& r, FarAddress stack)
{
    Emulator& e = emulator();
    if (!e.running && e.depth == 0)   // a test's own call, outside any run
        e.over = false;
    FarAddress vector = {read16(number * 4u), read16(number * 4u + 2)};
    Entry entry = entry_at(linear(vector.segment, vector.offset));
    if (entry != Entry::None) {   // the fake's own handler: no code runs
        r.flags = 0x0202;
        if (!host_answer(e, entry, r))
            fail(machine().failure[0] ? machine().failure : "the run ended");
        return;
    }
    if (vector.segment == 0 && vector.offset == 0) {
        char why[64];
        snprintf(why, sizeof why, "INT %02Xh with no handler behind it", number);
        fail(why);
    }
    if (e.depth == MaxDepth)
        fail("interrupt calls nested too deep");
    e.tick_read = false;
    uc_context_save(e.uc, e.saved[e.depth]);
    u16 ss = stack.segment, sp = stack.offset;
    if (ss == 0 && sp == 0) {
        ss = reg(e.uc, UC_X86_REG_SS);
        sp = reg(e.uc, UC_X86_REG_SP);
    }
    sp = (u16)(sp - 6);
    write16(linear(ss, sp), ReturnTrapOffset);
    write16(linear(ss, (u16)(sp + 2)), BiosSegment);
    write16(linear(ss, (u16)(sp + 4)), 0x0202);
    Registers was;
    read_registers(e.uc, was);
    write_registers(e.uc, r, was);
    set_reg(e.uc, UC_X86_REG_SS, ss);
    set_reg(e.uc, UC_X86_REG_SP, sp);
    set_reg(e.uc, UC_X86_REG_EFLAGS, 0x0002);
    set_reg(e.uc, UC_X86_REG_CS, vector.segment);
    ++e.depth;
    uc_err err = go(e, linear(vector.segment, vector.offset), linear(BiosSegment, ReturnTrapOffset));
    --e.depth;
    if (err)
        cpu_stopped(e, err);
    read_registers(e.uc, r);
    r.flags = reg(e.uc, UC_X86_REG_EFLAGS);
    uc_context_restore(e.uc, e.saved[e.depth]);
    if (e.over) {
        if (run_end)
            longjmp(*run_end, 1);
        fail(machine().failure[0] ? machine().failure : "the run ended inside an interrupt call");
    }
}

Result run(const Setup& setup)
{
    return run(setup, nullptr, true);
}

Result run(const Setup& setup, void (*prepare)(), bool with_memory)
{
    Emulator& e = emulator();
    for (const auto& [start, end] : e.host_code)
        uc_ctl_remove_cache(e.uc, start, end);
    e.host_code.clear();
    install(setup);
    if (prepare)
        prepare();
    Machine& m = machine();
    e.over = false;
    e.blocks = 0;
    e.depth = 0;
    u16 prefix = m.program_prefix;
    // The translations of code that lay elsewhere are stale now.
    if (prefix != e.translated_prefix) {
        uc_ctl_remove_cache(e.uc, 0, MemorySize + GuardBytes);
        e.translated_prefix = prefix;
    }
    e.image_start = linear(prefix, 0x100);
    e.image_end = e.image_start + (u32)program_image().size();

    // As DOS starts a .COM: every segment register the prefix, the stack
    // at the block's top (or FFFEh), a 0 word pushed so that RET ends
    // the program through the prefix's INT 20h.
    u32 block_bytes = read16(linear((u16)(prefix - 1), 3)) * 16u;
    u16 sp = block_bytes >= 0x10000 ? 0xFFFE : (u16)(block_bytes - 2);
    write16(linear(prefix, sp), 0);
    const int zeroed[] = {UC_X86_REG_EAX, UC_X86_REG_EBX, UC_X86_REG_ECX, UC_X86_REG_EDX,
                          UC_X86_REG_ESI, UC_X86_REG_EDI, UC_X86_REG_EBP, UC_X86_REG_ESP,
                          UC_X86_REG_FS, UC_X86_REG_GS};
    for (int id : zeroed)
        set_reg(e.uc, id, 0);
    for (int id : {UC_X86_REG_CS, UC_X86_REG_DS, UC_X86_REG_ES, UC_X86_REG_SS})
        set_reg(e.uc, id, prefix);
    set_reg(e.uc, UC_X86_REG_SP, sp);
    set_reg(e.uc, UC_X86_REG_EFLAGS, 0x0202);
    e.instructions = 0;
    uc_hook counter = 0;
    if (setup.count_instructions &&
        uc_hook_add(e.uc, &counter, UC_HOOK_CODE, (void*)count_instruction, nullptr, 1, 0))
        fail("Unicorn: no instruction count");
    e.running = true;
    uc_err err = go(e, e.image_start, 0xFFFFFFFF);
    if (err)
        cpu_stopped(e, err);
    e.running = false;
    if (counter)
        uc_hook_del(e.uc, counter);
    Result result = collect("", with_memory);
    result.instructions = e.instructions;
    return result;
}

}  // namespace fake
