// Whole runs on the fake machine, for the host tests.
#ifndef ZOLV_TESTS_HOST_ZOLV_RUN_H
#define ZOLV_TESTS_HOST_ZOLV_RUN_H

#include <gtest/gtest.h>

#include <string>

#include "tests/fake/fake_machine.h"

// Of the program's 1,024-byte stack, what the BIOS and interrupts that
// come while ZOLV runs may use on top of ZOLV's own calls (measured: at
// most 298 bytes, in every whole-run test and a minute of fuzzing).
enum : unsigned { StackLeftForOthers = 512 };

// Runs `ZOLV tail` and checks what every run must hold: it ended through
// DOS Terminate with exit code 0 (SENDKEY's own codes have tests of their
// own), left the shell's environment well formed and StackLeftForOthers
// of its stack untouched.
inline fake::Result zolv(const std::string& tail, fake::Setup setup = {})
{
    setup.tail = tail;
    fake::Result r = fake::run(setup);
    EXPECT_EQ(r.failure, "") << "ZOLV " << tail;
    if (tail.compare(0, 8, "SENDKEY ") != 0) {
        EXPECT_EQ(r.exit_code, 0) << "ZOLV " << tail;
    }
    EXPECT_TRUE(r.shell_environment_well_formed) << "ZOLV " << tail;
    EXPECT_LE(r.stack_bytes_used, 1024u - StackLeftForOthers) << "ZOLV " << tail;
    return r;
}

// The usage screen as a mistake brings it up: "ZOLV: ", `line` and the
// line end right after the clear, then the screen as ZOLV alone shows it.
inline std::string usage_naming(const std::string& line)
{
    std::string screen = zolv("").output;
    return screen.insert(4, "ZOLV: " + line + "\n\r");
}

// The value of NAME in a list of entries, or "(absent)".
inline std::string value_of(const std::vector<std::string>& entries,
                            const std::string& name)
{
    for (const std::string& e : entries)
        if (e.compare(0, name.size() + 1, name + "=") == 0)
            return e.substr(name.size() + 1);
    return "(absent)";
}

#endif
