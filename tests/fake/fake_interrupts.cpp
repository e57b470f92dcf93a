// Where the fake DOS calls into the emulated machine, and what its own
// BIOS and system handlers answer: INT 24h and 23h as DOS issues them at
// a critical error or a Ctrl-C, INT 16h as a program calls it, and the
// current program that the resident core asks DOS about. Whatever holds
// a vector (the assembled resident core, a child's handler, the fake's
// BIOS) is entered as the CPU enters it.
#include <cstring>

#include "tests/fake/fake_state.h"

using namespace fake;

bool dos_current_program_word(FarAddress* word)
{
    if (machine().no_swappable_data_area)
        return false;
    *word = FarAddress{0x10, SwappableDataSegment};
    return true;
}

// The assembled core alone does this; natively compiled code that gets
// here is a test that should have run the whole program.
void core_launch(const ResidentCore*, const PrefixArea*)
{
    fail("core_launch runs the assembled core: only whole runs reach it");
}

namespace fake {

u16 current_program()
{
    return (u16)(memory()[linear(SwappableDataSegment, 0x10)] |
                 memory()[linear(SwappableDataSegment, 0x11)] << 8);
}

void set_current_program(u16 prefix)
{
    memory()[linear(SwappableDataSegment, 0x10)] = (u8)prefix;
    memory()[linear(SwappableDataSegment, 0x11)] = (u8)(prefix >> 8);
}

// DOS ends the current program: a child, which then returns to the
// core's load, or ZOLV itself.
static PointOutcome end_current(Termination how)
{
    Machine& m = machine();
    if (m.child_prefix && current_program() == m.child_prefix)
        return PointOutcome::ChildEnded;
    end_process(how);
}

// AH as DOS passes it: a disk error, Retry and Ignore allowed, Fail
// when the setting offers it. AL answers 0 Ignore, 1 Retry, 2 Abort,
// 3 Fail; a Fail DOS did not offer counts as Abort.
PointOutcome critical_error()
{
    Machine& m = machine();
    Registers r = {};
    r.ax = m.fail_allowed ? 0x3800 : 0x3000;
    call_interrupt(0x24, r, FarAddress{0, 0});
    u8 answer = (u8)r.ax;
    if (answer == 3 && !m.fail_allowed)
        answer = 2;
    if (answer == 3)
        return PointOutcome::Failed;
    if (answer != 2)
        return PointOutcome::Go;   // the error went away
    return end_current(Termination::CriticalError);
}

// INT 23h: a handler that returns lets DOS go on; the system's ends the
// current program.
PointOutcome ctrl_c()
{
    Machine& m = machine();
    m.break_ends_program = false;
    Registers r = {};
    call_interrupt(0x23, r, FarAddress{0, 0});
    if (!m.break_ends_program)
        return PointOutcome::Go;
    return end_current(Termination::CtrlC);
}

PointOutcome fault_point(bool disk)
{
    Machine& m = machine();
    u32 n = m.fault_points++;
    if (n != m.fault_at || m.fault == Fault::None)
        return PointOutcome::Go;
    if (m.fault == Fault::CtrlC)
        return ctrl_c();
    return disk ? critical_error() : PointOutcome::Go;
}

u32 tick_count()
{
    return memory()[0x46C] | memory()[0x46D] << 8 | (u32)memory()[0x46E] << 16 |
           (u32)memory()[0x46F] << 24;
}

void advance_ticks(u32 ticks)
{
    // The BIOS's own write, as its timer interrupt makes it.
    u32 now = (tick_count() + ticks) % TicksPerDay;
    for (u16 i = 0; i < 4; ++i)
        memory()[0x46C + i] = (u8)(now >> (8 * i));
}

// A read gets BiosKeyWord, a check "nothing waiting", 02h and 12h the
// shift state (02h its low byte).
void bios_keyboard(Registers& r)
{
    Machine& m = machine();
    ++m.unfed_keyboard_answers;
    u8 function = (u8)(r.ax >> 8);
    bool check = function & 1;
    if ((function & 0xEF) == 0x02) {
        r.ax = function == 0x12 ? m.shift_state : (u16)(m.shift_state & 0xFF);
        check = false;
    } else {
        r.ax = BiosKeyWord;
    }
    r.flags = (u16)(check ? r.flags | ZeroFlag : r.flags & ~ZeroFlag);
}

void system_break(Registers&)
{
    machine().break_ends_program = true;
}

void system_critical(Registers& r)
{
    static const u8 codes[] = {0, 1, 2, 3};   // Ignore, Retry, Abort, Fail
    r.ax = (u16)((r.ax & 0xFF00) | codes[(int)machine().system_answer]);
}

// A core that died hooked: whatever its block now holds answers, as it
// would without this run.
void dead_core(Registers& r)
{
    Machine& m = machine();
    m.reached_dead_handler = true;
    ++m.unfed_keyboard_answers;
    r.ax = DeadHandlerWord;
    r.flags = (u16)(r.flags & ~ZeroFlag);
}

KeyboardAnswer int16(u8 function)
{
    Machine& m = machine();
    u32 host_answers = m.unfed_keyboard_answers;
    Registers r = {};
    r.ax = (u16)(function << 8);
    FarAddress stack = ScratchStack;
    if (m.child_prefix) {   // the child's own stack, at its block's top
        stack = FarAddress{(u16)(ChildBlockParagraphs * 16 - 2), m.child_prefix};
        r.ds = r.es = m.child_prefix;
    }
    call_interrupt(0x16, r, stack);
    bool fed = m.unfed_keyboard_answers == host_answers;
    return KeyboardAnswer{function, r.ax, (r.flags & ZeroFlag) != 0, fed, dos_get_vector(0x16),
                          tick_count()};
}

void place_core(const ResidentCore& core)
{
    Machine& m = machine();
    const ProgramLayout& layout = program_layout();
    u16 prefix = m.program_prefix;
    u16 bytes = (u16)(core.keys_end - layout.core_data);
    if (core.keys_end < layout.core_data || bytes > sizeof core)
        fail("a core of no sensible size");
    memcpy(memory() + linear(prefix, layout.core_data), &core, bytes);
    dos_set_vector(0x16, FarAddress{layout.keyboard_entry, prefix});
    dos_set_vector(0x23, FarAddress{layout.break_entry, prefix});
    dos_set_vector(0x24, FarAddress{layout.critical_entry, prefix});
}

}  // namespace fake
