// Child programs of the fake machine: Load and Execute records each call
// and runs the paths the test declared runnable.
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
    m.child_keyboard_count = (u32)std::min<size_t>(setup.child_keyboard.size(), ChildKeyboardLimit);
    std::copy(setup.child_keyboard.begin(), setup.child_keyboard.begin() + m.child_keyboard_count,
              m.child_keyboard);
}

// The first child that runs makes its keyboard calls while it runs.
static void run_child()
{
    Machine& m = machine();
    if (m.child_ran)
        return;
    m.child_ran = true;
    m.keyboard_vector_at_exec = dos_get_vector(0x16);
    for (u32 i = 0; i < m.child_keyboard_count; ++i)
        m.child_answers[m.child_answer_count++] = int16(m.child_keyboard[i]);
}

}  // namespace fake

using namespace fake;

void dos_select_disk(u8 drive)
{
    if (drive < 26)
        machine().current_drive = drive;
}

bool dos_exec(const char* path, u16 environment, const u8* tail,
              const u8* first_fcb, const u8* second_fcb)
{
    Machine& m = machine();
    // DOS copies the tail by its length byte and needs the CR after it.
    if (tail[0] > 126 || tail[tail[0] + 1] != '\r')
        fail("Load and Execute with a malformed command tail");
    if (m.exec_count < ExecLimit) {
        ExecRecord& e = m.exec_calls[m.exec_count];
        snprintf(e.path, sizeof e.path, "%s", path);
        e.environment = environment;
        memcpy(e.tail, tail, tail[0] + 2u);
        memcpy(e.first_fcb, first_fcb, 37);
        memcpy(e.second_fcb, second_fcb, 37);
    }
    ++m.exec_count;
    for (u32 i = 0; i < m.runnable_count; ++i) {
        if (strcasecmp(m.runnable[i], path) == 0) {
            run_child();
            return true;
        }
    }
    return false;
}
