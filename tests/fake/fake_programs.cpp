// Child programs of the fake machine: Load and Execute as the resident
// core calls it records each call, reading path, parameter block, tail
// and FCBs where the core's registers point, and runs the paths the test
// declared runnable. A child's INT 16h handler is x86 code in its block
// that jumps on through the vector it found; its INT 16h calls are
// entered as the CPU enters them, from its own stack.
#include <cstdio>
#include <algorithm>
#include <cstring>
#include <strings.h>

#include "tests/fake/fake_state.h"

namespace fake {

void install_programs(const Setup& setup)
{
    Machine& m = machine();
    for (const std::string& path : setup.runnable) {
        if (m.runnable_count == RunnableLimit)
            break;
        snprintf(m.runnable[m.runnable_count++], PathLength, "%s", path.c_str());
    }
    for (const auto& [path, error] : setup.load_errors) {
        if (m.load_error_count == LoadErrorLimit)
            break;
        snprintf(m.load_error_path[m.load_error_count], PathLength, "%s", path.c_str());
        m.load_error[m.load_error_count++] = error;
    }
    m.child_keyboard_count = (u32)std::min<size_t>(setup.child_keyboard.size(), ChildKeyboardLimit);
    std::copy(setup.child_keyboard.begin(), setup.child_keyboard.begin() + m.child_keyboard_count,
              m.child_keyboard);
    m.child_hooks_keyboard = setup.child_hooks_keyboard;
    m.child_stays_resident = setup.child_stays_resident;
}

// The first child that runs gets a block of its own, may hook INT 16h
// (chaining to the handler before it), makes its keyboard calls and
// ends, staying resident or not. A fault in one of its calls ends it.
// False when there is no memory for it: the load fails (error 8).
static bool run_child()
{
    Machine& m = machine();
    if (m.child_ran)
        return true;
    u32 held = bytes_owned(m.program_prefix);
    u16 block;
    if (!dos_allocate(ChildBlockParagraphs, &block))
        return false;
    m.child_ran = true;
    m.child_block = block;
    m.keyboard_vector_at_exec = dos_get_vector(0x16);
    for (u8 i = 0; i < 3; ++i)
        m.child_found[i] = dos_get_vector(i ? (u8)(0x22 + i) : 0x16);
    m.bytes_held_at_exec = held;
    memory()[linear((u16)(block - 1), 1)] = (u8)block;   // it owns itself
    memory()[linear((u16)(block - 1), 2)] = (u8)(block >> 8);
    m.child_prefix = block;
    set_current_program(block);
    if (m.child_hooks_keyboard) {
        m.child_previous_keyboard = dos_get_vector(0x16);
        // JMP FAR CS:[0106h], the vector found there.
        u32 at = linear(block, ChildHandlerOffset);
        const u8 handler[] = {0x2E, 0xFF, 0x2E, 0x06, 0x01, 0x90};
        memcpy(memory() + at, handler, sizeof handler);
        memcpy(memory() + at + 6, &m.child_previous_keyboard.offset, 2);
        memcpy(memory() + at + 8, &m.child_previous_keyboard.segment, 2);
        code_written(at, 10);
        dos_set_vector(0x16, FarAddress{ChildHandlerOffset, block});
    }
    auto call = [&](u8 function) {
        advance_ticks(m.ticks_per_keyboard_call);
        KeyboardAnswer a = int16(function);
        if (m.child_answer_count < ChildKeyboardLimit)
            m.child_answers[m.child_answer_count++] = a;
        return a;
    };
    for (u32 i = 0; i < m.child_keyboard_count; ++i) {
        if (fault_point(true) == PointOutcome::ChildEnded)
            break;
        if (m.child_keyboard[i] != ChildFlush) {
            call(m.child_keyboard[i]);
            continue;
        }
        for (unsigned n = 0; n < ChildKeyboardLimit && !call(0x01).zero_flag; ++n)
            call(0x00);
    }
    m.return_mode = m.child_stays_resident ? 3 : 0;
    if (!m.child_stays_resident) {
        FarAddress v = dos_get_vector(0x16);
        if (m.child_hooks_keyboard && v.segment == block && v.offset == ChildHandlerOffset)
            dos_set_vector(0x16, m.child_previous_keyboard);
        dos_free(block);
        // The freed block's handler now leads to the host: a chain that
        // still passes through it fails the run.
        if (m.child_hooks_keyboard)
            far_jump(linear(block, ChildHandlerOffset), FreedChildOffset);
        m.child_prefix = 0;
    }
    set_current_program(m.program_prefix);
    return true;
}

static std::string read_text(u16 segment, u16 offset, u16 limit)
{
    std::string s;
    for (u16 i = 0; i < limit; ++i) {
        char c = (char)core_read8(segment, (u16)(offset + i));
        if (c == 0)
            return s;
        s += c;
    }
    fail("Load and Execute with a path that has no end");
}

static std::string read_bytes(FarAddress at, u16 count)
{
    std::string s;
    for (u16 i = 0; i < count; ++i)
        s += (char)core_read8(at.segment, (u16)(at.offset + i));
    return s;
}

bool exec(FarAddress path_at, FarAddress block, u8* error)
{
    Machine& m = machine();
    *error = 2;   // file not found
    ++m.load_requests;
    // With BREAK ON, DOS looks for a Ctrl-C among the keys first. Without
    // the swappable data area (DOS before 3.1) the core cannot tell its
    // own load from the child, so a fed Ctrl-C may reach this check; the
    // core's INT 23h entry then gives the vector back (the Ctrl-C fault
    // covers that way out).
    if (m.break_on && !m.no_swappable_data_area) {
        KeyboardAnswer a = int16(0x01);
        if (!a.zero_flag && (u8)a.ax == 3)
            fail("DOS's break check got a Ctrl-C from the key text");
    }
    if (fault_point(false) != PointOutcome::Go)
        return false;
    // Held in a fixed buffer: a fault point below may end the run with a
    // jump that skips destructors.
    char path[PathLength];
    snprintf(path, sizeof path, "%s",
             read_text(path_at.segment, path_at.offset, CORE_PATH_CAPACITY).c_str());
    u16 environment = core_read16(block.segment, block.offset);
    auto far = [&](u16 at) {
        return FarAddress{core_read16(block.segment, (u16)(block.offset + at)),
                          core_read16(block.segment, (u16)(block.offset + at + 2))};
    };
    FarAddress tail = far(2);
    u8 length = core_read8(tail.segment, tail.offset);
    if (length > 126 ||
        core_read8(tail.segment, (u16)(tail.offset + length + 1)) != '\r')
        fail("Load and Execute with a malformed command tail");
    if (m.exec_count < ExecLimit) {
        ExecRecord& e = m.exec_calls[m.exec_count];
        snprintf(e.path, sizeof e.path, "%s", path);
        e.environment = environment;
        std::string t = read_bytes(tail, (u16)(length + 2));
        memcpy(e.tail, t.data(), t.size());
        std::string first = read_bytes(far(6), 16), second = read_bytes(far(10), 16);
        memcpy(e.first_fcb, first.data(), 16);
        memcpy(e.second_fcb, second.data(), 16);
    }
    ++m.exec_count;
    // DOSBox hangs loading a device; DOS itself would refuse it.
    if (names_device(path))
        fail("Load and Execute of a device");
    if (fault_point(true) != PointOutcome::Go)
        return false;
    for (u32 i = 0; i < m.load_error_count; ++i)
        if (strcasecmp(m.load_error_path[i], path) == 0) {
            *error = m.load_error[i];
            return false;
        }
    for (u32 i = 0; i < m.runnable_count; ++i) {
        if (strcasecmp(m.runnable[i], path) == 0) {
            if (run_child())
                return true;
            *error = 8;   // no memory for it
            return false;
        }
    }
    return false;
}

void keep_resident(u16 paragraphs)
{
    Machine& m = machine();
    dos_resize(m.program_prefix, paragraphs);
    end_process(Termination::Resident);
}

}  // namespace fake

using namespace fake;

void dos_select_disk(u8 drive)
{
    if (drive < 26)
        machine().current_drive = drive;
}
