// The resident core of the fake machine: its parts at fixed offsets in
// the program's segment, and what its assembly (launch/resident_core.S)
// does, step for step: the INT 16h, 23h and 24h entries, take_off and
// core_launch. Every read of the core's data goes through core_read, so
// a feeder that reads outside the block it still holds fails the run.
#include <cstring>

#include "tests/fake/fake_state.h"

using namespace fake;

namespace {

// Plays INT 16h, 23h and 24h by reading the vector from fake memory and following handlers by
// segment and offset until one answers or the run fails. place_core copies the core's data into
// the program's segment and takes the three vectors; from then on the walks read the core's fields
// back from that segment, as real handlers would. core_launch sets the order: place the core,
// shrink the block, free the environment, run the child, take the core off, end. fault_point lets
// other operations raise one chosen error, which enters the same chains.
enum : u8 { KeyboardVector = 0x16, BreakVector = 0x23, CriticalVector = 0x24 };

bool same(FarAddress a, FarAddress b)
{
    return a.offset == b.offset && a.segment == b.segment;
}

// The offset word comes first and the segment two bytes later, as in the vector table. `field`
// counts from CoreDataOffset, not from the start of the segment.
FarAddress far_at(u16 segment, u16 field)
{
    return FarAddress{core_read16(segment, (u16)(CoreDataOffset + field)),
                      core_read16(segment, (u16)(CoreDataOffset + field + 2))};
}

u16 field16(u16 segment, u16 field)
{
    return core_read16(segment, (u16)(CoreDataOffset + field));
}

// zolv_is_current: DOS's current program, through the core's pointer.
bool zolv_is_current(u16 segment)
{
    // The stored value is a far pointer to DOS's word, so two steps are needed. That word is not
    // the core's, hence far_read16 instead of the ownership check in core_read16.
    FarAddress word = far_at(segment, CORE_CURRENT_PROGRAM);
    return far_read16(word.segment, word.offset) == segment;
}

// vector_after is read here, so a caller that takes the core off must do so before it builds the
// answer.
KeyboardAnswer answer(u8 function, u16 ax, bool zero_flag, bool fed)
{
    KeyboardAnswer a = {function, ax, zero_flag, fed, {0, 0}};
    a.vector_after = dos_get_vector(KeyboardVector);
    return a;
}

}  // namespace

extern "C" const CoreLayout zolv_core_layout = {CoreDataOffset, CoreKeyboardEntry, CoreNoKeyEntry,
                                                CoreSearchCriticalEntry};

bool dos_current_program_word(FarAddress* word)
{
    if (machine().no_swappable_data_area)
        return false;
    *word = FarAddress{0x10, SwappableDataSegment};
    return true;
}

namespace fake {

u16 current_program()
{
    return far_read16(SwappableDataSegment, 0x10);
}

// Bypasses far_write8, so far_write_hook does not see the change and it does not count towards
// FarAccessLimit.
void set_current_program(u16 prefix)
{
    // DOS's own write, not the program's.
    memory()[linear(SwappableDataSegment, 0x10)] = (u8)prefix;
    memory()[linear(SwappableDataSegment, 0x11)] = (u8)(prefix >> 8);
}

// Acts only while the INT 16h vector is exactly this core's entry. If a child has hooked on top,
// putting the old vector back would cut the child out, so both the vector and CORE_IN_CHAIN stay
// as they are; core_launch reads that flag to choose how to end.
void core_take_off(u16 segment)
{
    FarAddress entry = {CoreKeyboardEntry, segment};
    if (!same(dos_get_vector(KeyboardVector), entry))
        return;
    // Written into the table directly, as the assembly does.
    FarAddress back = far_at(segment, CORE_GIVEN_BACK);
    far_write16(0, KeyboardVector * 4, back.offset);
    far_write16(0, KeyboardVector * 4 + 2, back.segment);
    core_write8(segment, CoreDataOffset + CORE_IN_CHAIN, 0);
}

KeyboardAnswer int16(u8 function)
{
    Machine& m = machine();
    FarAddress v = dos_get_vector(KeyboardVector);
    // Each pass either answers or moves `v` to the handler behind it. The bound turns a chain that
    // leads back to itself into a failure.
    for (int hops = 0; hops < 16; ++hops) {
        // dead_feeder is 0 when none was set up; the second test keeps a vector with segment 0
        // from matching it.
        if (v.segment == m.dead_feeder && v.segment) {
            // A core that died hooked: whatever its block now holds
            // answers, as it would without this run.
            m.reached_dead_handler = true;
            return answer(function, DeadHandlerWord, false, false);
        }
        if (v.offset == CoreKeyboardEntry && v.segment != BiosSegment) {
            u16 seg = v.segment;
            FarAddress previous = far_at(seg, CORE_PREVIOUS_KEYBOARD);
            // The mask is zero for functions 00h, 01h, 10h and 11h only; 02h, for example, passes
            // on. While the program itself is current its own keyboard calls pass on too, so the
            // keys are kept for the child.
            if ((function & 0xEE) || zolv_is_current(seg)) {
                v = previous;
                continue;
            }
            bool check = function & 1;
            u16 at = field16(seg, CORE_NEXT_KEY);
            for (;;) {
                u16 end = field16(seg, CORE_KEYS_END);
                // With the keys used up, a check leaves the core hooked while a read takes it off.
                // Both go on to `previous`, which was fetched before the vector could change.
                if (at >= end) {
                    if (!check)
                        core_take_off(seg);
                    break;
                }
                u16 word = core_read16(seg, at);
                at = (u16)(at + 2);
                if (word == PauseWord) {
                    u16 counter = (u16)(CoreDataOffset + CORE_PAUSE_COUNTER);
                    // A check during a pause reports no key and counts down. From 2 the first
                    // check leaves 1, the second reaches 0 and steps past the pause, and the third
                    // sees the next key. A counter of 0 wraps to 255, so a pause that starts there
                    // lasts 256 checks.
                    if (check) {
                        u8 c = (u8)(core_read8(seg, counter) - 1);
                        core_write8(seg, counter, c);
                        if (c == 0)
                            core_write16(seg, CoreDataOffset + CORE_NEXT_KEY, at);
                        return answer(function, 0, true, true);
                    }
                    // A read does not wait: it drops the rest of the pause and looks at the next
                    // word. The cleared counter gives the next pause its full length.
                    core_write8(seg, counter, 0);
                    core_write16(seg, CoreDataOffset + CORE_NEXT_KEY, at);
                    continue;
                }
                if (check)
                    return answer(function, word, false, true);
                core_write16(seg, CoreDataOffset + CORE_NEXT_KEY, at);
                // The last key takes the core off at once, without waiting for another read.
                if (at >= end)
                    core_take_off(seg);
                return answer(function, word, false, true);
            }
            v = previous;
            continue;
        }
        if (v.offset == CoreNoKeyEntry && v.segment != BiosSegment) {
            core_read8(v.segment, v.offset);   // the code must still be there
            return answer(function, 0, true, false);
        }
        // The child's handler passes the call on to the vector it saved, but only while its memory
        // is still held.
        if (m.child_prefix && v.segment == m.child_prefix && v.offset == ChildHandlerOffset) {
            if (!allocated(linear(v.segment, v.offset)))
                fail("INT 16h leads into free memory");
            v = m.child_previous_keyboard;
            continue;
        }
        if (v.segment == BiosSegment && v.offset == BiosKeyboardOffset)
            return answer(function, BiosKeyWord, function & 1, false);
        fail("INT 16h reached no handler");
    }
    fail("INT 16h goes round in a loop");
}

// INT 24h: the chain's answer to a critical error now.
PointOutcome critical_error()
{
    Machine& m = machine();
    FarAddress v = dos_get_vector(CriticalVector);
    for (int hops = 0; hops < 16; ++hops) {
        if (v.segment == m.program_prefix && v.offset == CoreSearchCriticalEntry) {
            if (!m.fail_allowed)   // DOS takes the Fail for Abort
                end_process(Termination::CriticalError);
            return PointOutcome::Failed;
        }
        // While the program is current, the core answers Fail if DOS allows it. Otherwise it
        // unhooks INT 16h before the end, because end_process restores only INT 22h to 24h. A
        // child's error goes to the previous handler.
        if (v.segment == m.program_prefix && v.offset == CoreCriticalEntry) {
            if (zolv_is_current(v.segment)) {
                if (m.fail_allowed)
                    return PointOutcome::Failed;
                core_take_off(v.segment);
                end_process(Termination::CriticalError);
            }
            v = far_at(v.segment, CORE_PREVIOUS_CRITICAL);
            continue;
        }
        if (v.segment == BiosSegment && v.offset == SystemCriticalOffset) {
            Answer a = m.system_answer;
            if (a == Answer::Fail && !m.fail_allowed)
                a = Answer::Abort;
            if (a == Answer::Fail)
                return PointOutcome::Failed;
            if (a != Answer::Abort)
                return PointOutcome::Go;   // the error went away
            if (m.child_prefix && current_program() == m.child_prefix)
                return PointOutcome::ChildEnded;
            end_process(Termination::CriticalError);
        }
        fail("INT 24h reached no handler");
    }
    fail("INT 24h goes round in a loop");
}

// INT 23h: the system's handler ends the current program.
PointOutcome ctrl_c()
{
    Machine& m = machine();
    FarAddress v = dos_get_vector(BreakVector);
    for (int hops = 0; hops < 16; ++hops) {
        if (v.segment == m.program_prefix && v.offset == CoreBreakEntry) {
            core_take_off(v.segment);
            v = far_at(v.segment, CORE_PREVIOUS_BREAK);
            continue;
        }
        if (v.segment == BiosSegment && v.offset == SystemBreakOffset) {
            if (m.child_prefix && current_program() == m.child_prefix)
                return PointOutcome::ChildEnded;
            end_process(Termination::CtrlC);
        }
        fail("INT 23h reached no handler");
    }
    fail("INT 23h goes round in a loop");
}

PointOutcome fault_point(bool disk)
{
    Machine& m = machine();
    // Points are counted from 0, so a fault_at of 2 strikes on the third call and on no other. A
    // critical error set for a point that is not a disk operation has no effect.
    u32 n = m.fault_points++;
    if (n != m.fault_at || m.fault == Fault::None)
        return PointOutcome::Go;
    if (m.fault == Fault::CtrlC)
        return ctrl_c();
    return disk ? critical_error() : PointOutcome::Go;
}

void place_core(const ResidentCore& core)
{
    Machine& m = machine();
    u16 prefix = m.program_prefix;
    // The copy over the code that follows the core's own: no far write.
    u16 bytes = (u16)(core.keys_end - CoreDataOffset);
    // keys_end below CoreDataOffset would wrap: one byte below gives 65535. The upper limit keeps
    // the copy from reading past the object.
    if (core.keys_end < CoreDataOffset || bytes > sizeof core)
        fail("core_launch with a core of no sensible size");
    memcpy(memory() + linear(prefix, CoreDataOffset), &core, bytes);
    m.core_end = core.keys_end;
    dos_set_vector(KeyboardVector, FarAddress{CoreKeyboardEntry, prefix});
    dos_set_vector(BreakVector, FarAddress{CoreBreakEntry, prefix});
    dos_set_vector(CriticalVector, FarAddress{CoreCriticalEntry, prefix});
}

}  // namespace fake

void core_launch(const ResidentCore* core, const PrefixArea* area)
{
    Machine& m = machine();
    u16 prefix = m.program_prefix;
    memcpy(memory() + linear(prefix, PrefixAreaOffset), area, sizeof *area);
    place_core(*core);
    dos_resize(prefix, field16(prefix, CORE_PARAGRAPHS));
    u16 environment = field16(prefix, CORE_FREED_ENVIRONMENT);
    if (environment) {
        dos_free(environment);
        memory()[linear(prefix, 0x2C)] = 0;
        memory()[linear(prefix, 0x2D)] = 0;
    }
    exec_from_core(prefix);
    core_take_off(prefix);
    if (m.return_mode == 3 || core_read8(prefix, CoreDataOffset + CORE_IN_CHAIN)) {
        core_write16(prefix, CoreDataOffset + CORE_NEXT_KEY, field16(prefix, CORE_KEYS_END));
        end_process(Termination::Resident);
    }
    end_process(Termination::Normal);
}
