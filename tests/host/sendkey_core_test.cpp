// SENDKEY's resident core on whole runs: every way out gives the keyboard
// back, ZOLV's own calls neither get keys nor raise the critical-error
// prompt, load errors end the search, a resident child keeps the core,
// and what stays in memory while the child runs.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "launch/resident_core.h"
#include "tests/host/zolv_run.h"

namespace {

using fake::Termination;

bool bios(FarAddress v)
{
    return v.segment == fake::BiosSegment && v.offset == fake::BiosKeyboardOffset;
}

// PROG.COM in the current directory, run with the key text "ab"; the
// fault points of such a run: 0 the search, 1 the start of the load,
// 2 the load, 3 and on the child's INT 16h calls.
fake::Setup prog(std::function<void(fake::Setup&)> change = nullptr)
{
    fake::Setup s;
    s.runnable = {"PROG.com"};
    s.child_keyboard = {0x00, 0x00};
    if (change)
        change(s);
    return s;
}

struct WayOut {
    const char* what;
    fake::Setup setup;
    unsigned runs;          // Load and Execute calls
    unsigned keys_fed;      // to the child
    Termination end;
};

TEST(SendkeyCore, EveryWayOutGivesTheKeyboardBack)
{
    using fake::Answer;
    using fake::Fault;
    const WayOut cases[] = {
        {"normal end", prog(), 1, 2, Termination::Normal},
        {"keys left unread", prog([](fake::Setup& s) { s.child_keyboard = {0x00}; }), 1, 1,
         Termination::Normal},
        // A critical error in the search is answered Fail, whatever the
        // user would answer: the candidate counts as missing, and the
        // command processor gets the name.
        {"critical error in the search", prog([](fake::Setup& s) {
             s.fault = Fault::CriticalError;
             s.fault_at = 0;
         }), 1, 0, Termination::Normal},
        {"critical error in the search, no Fail offered", prog([](fake::Setup& s) {
             s.fault = Fault::CriticalError;
             s.fail_allowed = false;
         }), 0, 0, Termination::CriticalError},
        {"Ctrl-C in the search", prog([](fake::Setup& s) { s.fault = Fault::CtrlC; }), 0, 0,
         Termination::CtrlC},
        {"Ctrl-C as the load starts", prog([](fake::Setup& s) {
             s.fault = Fault::CtrlC;
             s.fault_at = 1;
         }), 0, 0, Termination::CtrlC},
        {"critical error in the load: Fail", prog([](fake::Setup& s) {
             s.fault = Fault::CriticalError;
             s.fault_at = 2;
         }), 1, 0, Termination::Normal},
        {"critical error in the load, no Fail offered: Abort", prog([](fake::Setup& s) {
             s.fault = Fault::CriticalError;
             s.fault_at = 2;
             s.fail_allowed = false;
         }), 1, 0, Termination::CriticalError},
        {"Ctrl-C in the child ends only the child", prog([](fake::Setup& s) {
             s.fault = Fault::CtrlC;
             s.fault_at = 4;
         }), 1, 1, Termination::Normal},
        {"Ctrl-C as the load starts, no swappable data area", prog([](fake::Setup& s) {
             s.fault = Fault::CtrlC;
             s.fault_at = 1;
             s.no_swappable_data_area = true;
         }), 0, 0, Termination::CtrlC},
        {"the child's critical error, answered Abort", prog([](fake::Setup& s) {
             s.fault = Fault::CriticalError;
             s.fault_at = 3;
             s.system_answer = Answer::Abort;
         }), 1, 0, Termination::Normal},
        {"the child's critical error, answered Retry", prog([](fake::Setup& s) {
             s.fault = Fault::CriticalError;
             s.fault_at = 3;
             s.system_answer = Answer::Retry;
         }), 1, 2, Termination::Normal},
        {"no swappable data area", prog([](fake::Setup& s) { s.no_swappable_data_area = true; }),
         1, 2, Termination::Normal},
        {"a child that hooks and unhooks", prog([](fake::Setup& s) {
             s.child_hooks_keyboard = true;
         }), 1, 2, Termination::Normal},
        // It may hold the entries it found, to chain to: the core stays.
        {"a resident child that leaves INT 16h alone", prog([](fake::Setup& s) {
             s.child_stays_resident = true;
         }), 1, 2, Termination::Resident},
    };
    for (const WayOut& c : cases) {
        fake::Result r = zolv("SENDKEY ab PROG", c.setup);
        EXPECT_EQ(r.exec_calls.size(), c.runs) << c.what;
        unsigned fed = 0;
        for (const fake::KeyboardAnswer& a : r.child_keyboard)
            fed += a.fed;
        EXPECT_EQ(fed, c.keys_fed) << c.what;
        EXPECT_EQ(r.termination, c.end) << c.what;
        EXPECT_TRUE(bios(r.keyboard_vector)) << c.what;
        EXPECT_TRUE(r.vectors_23_24_as_before) << c.what;
        EXPECT_TRUE(r.child_found_vectors_valid) << c.what;
    }
}

TEST(SendkeyCore, AResidentChildOverTheFeederKeepsTheCore)
{
    // The child's handler chains into the core, so the core stays, passing
    // everything on; its keys were the child's.
    fake::Setup s = prog([](fake::Setup& s) {
        s.child_hooks_keyboard = true;
        s.child_stays_resident = true;
        s.child_keyboard = {0x00, 0x00, 0x00, 0x01};
    });
    fake::Result r = zolv("SENDKEY ab PROG", s);
    EXPECT_EQ(r.termination, Termination::Resident);
    EXPECT_TRUE(r.keyboard_vector_allocated);
    EXPECT_FALSE(bios(r.keyboard_vector));
    ASSERT_EQ(r.child_keyboard.size(), 4u);
    EXPECT_EQ(r.child_keyboard[0].ax, 0x1E61);   // a
    EXPECT_EQ(r.child_keyboard[1].ax, 0x3062);   // b
    EXPECT_FALSE(r.child_keyboard[2].fed);
    EXPECT_EQ(r.child_keyboard[2].ax, fake::BiosKeyWord);
    EXPECT_TRUE(r.vectors_23_24_as_before);
    EXPECT_TRUE(r.child_found_vectors_valid);
    EXPECT_LE(r.bytes_held_at_exec, 1024u);
}

TEST(SendkeyCore, KeysGoOnlyToTheChild)
{
    // With BREAK ON, DOS's own check at the start of the load reads the
    // keyboard: the fed Ctrl-C is not for it (the fake fails the run if
    // the check gets it), the child reads it.
    fake::Setup s = prog([](fake::Setup& s) { s.break_on = true; });
    fake::Result r = zolv("SENDKEY \\3ab PROG", s);
    ASSERT_EQ(r.child_keyboard.size(), 2u);
    EXPECT_EQ(r.child_keyboard[0].ax, 3);
    EXPECT_EQ(r.child_keyboard[1].ax, 0x1E61);

    // A vector left at the core's address by a ZOLV that died hooked: the
    // keys are this run's, and the vector goes back as found.
    s = prog([](fake::Setup& s) { s.stale_keyboard_vector = true; });
    s.child_keyboard = {0x00, 0x00, 0x00};
    r = zolv("SENDKEY yz PROG", s);
    ASSERT_EQ(r.child_keyboard.size(), 3u);
    EXPECT_EQ(r.child_keyboard[0].ax, 0x1579);   // y
    EXPECT_EQ(r.child_keyboard[1].ax, 0x2C7A);   // z
    EXPECT_FALSE(r.child_keyboard[2].fed);
    EXPECT_EQ(r.child_keyboard[2].ax, 0);
    EXPECT_EQ(r.keyboard_vector.offset, r.keyboard_vector_before.offset);
    EXPECT_EQ(r.keyboard_vector.segment, r.keyboard_vector_before.segment);

    // A dead core elsewhere, known by its signature: the feeder does not
    // chain into its free block (its check passes on to the no-key
    // answer); once the keys are out, the vector is as it was found, and
    // the child meets what it would have met without ZOLV.
    s.stale_keyboard_vector = false;
    s.dead_feeder_below = true;
    s.child_keyboard = {0x00, 0x02, 0x00, 0x00};
    r = zolv("SENDKEY yz PROG", s);
    ASSERT_EQ(r.child_keyboard.size(), 4u);
    EXPECT_EQ(r.child_keyboard[0].ax, 0x1579);
    EXPECT_FALSE(r.child_keyboard[1].fed);
    EXPECT_EQ(r.child_keyboard[1].ax, 0);
    EXPECT_EQ(r.child_keyboard[2].ax, 0x2C7A);
    EXPECT_EQ(r.child_keyboard[3].ax, fake::DeadHandlerWord);
    EXPECT_EQ(r.keyboard_vector.segment, r.keyboard_vector_before.segment);
}

TEST(SendkeyCore, ANotReadyDriveInPathIsSkipped)
{
    fake::Setup s;
    s.shell_environment = {"COMSPEC=C:\\COMMAND.COM", "PATH=B:\\;C:\\BIN"};
    s.drives.push_back({'B', fake::DriveSpec{1, 10, 512, ""}});
    s.not_ready_drives = {'B'};
    s.system_answer = fake::Answer::Abort;   // what the user would answer
    s.runnable = {"C:\\BIN\\RK.com"};
    s.child_keyboard = {0x00};
    fake::Result r = zolv("SENDKEY x RK 3", s);
    EXPECT_EQ(r.searches, (std::vector<std::string>{"RK.com", "RK.exe", "B:\\RK.com",
                                                    "B:\\RK.exe", "C:\\BIN\\RK.com"}));
    ASSERT_EQ(r.exec_calls.size(), 1u);
    EXPECT_EQ(r.exec_calls[0].path, "C:\\BIN\\RK.com");
    ASSERT_EQ(r.child_keyboard.size(), 1u);
    EXPECT_TRUE(r.child_keyboard[0].fed);

    // The program named on that drive: the command processor gets it.
    s.runnable = {"C:\\COMMAND.COM"};
    r = zolv("SENDKEY x B:\\RK 2", s);
    ASSERT_EQ(r.exec_calls.size(), 1u);
    EXPECT_EQ(r.exec_calls[0].path, "C:\\COMMAND.COM");
    EXPECT_TRUE(bios(r.keyboard_vector));
}

TEST(SendkeyCore, AFileThatFailsToLoadEndsTheSearch)
{
    // HUGE.EXE is there but does not load; C:\DOS\HUGE.COM, a different
    // program, never runs, nor does the command processor.
    for (u8 error : {2, 3, 5, 8, 11}) {
        fake::Setup s;
        s.load_errors = {{"HUGE.exe", error}};
        s.runnable = {"C:\\DOS\\HUGE.com", "C:\\COMMAND.COM"};
        fake::Result r = zolv("SENDKEY x HUGE", s);
        ASSERT_EQ(r.exec_calls.size(), 1u) << (int)error;
        EXPECT_EQ(r.exec_calls[0].path, "HUGE.exe");
        EXPECT_TRUE(r.child_keyboard.empty());
        EXPECT_TRUE(bios(r.keyboard_vector));
        EXPECT_EQ(r.termination, Termination::Normal);
    }
}

TEST(SendkeyCore, WhatStaysWhileTheChildRuns)
{
    // The prefix, the core with its stack, one word per key (two for a
    // pause) and the path with its NUL, in paragraphs, with the block's
    // header; ZOLV's own environment is given back and the child
    // gets the command processor's.
    struct Case { const char* keys; unsigned words; };
    for (Case c : {Case{"x", 1}, Case{"abcdefghij", 10}, Case{"\\13\\300\\15104", 4}}) {
        const char* keys = c.keys;
        fake::Result r = zolv(std::string("SENDKEY ") + keys + " PROG", prog());
        unsigned core_end = fake::CoreDataOffset + CORE_KEYS + 2 * c.words + sizeof "PROG.com";
        EXPECT_EQ(r.bytes_held_at_exec, 16 + (core_end + 15) / 16 * 16) << keys;
        ASSERT_EQ(r.exec_calls.size(), 1u);
        EXPECT_EQ(r.exec_calls[0].environment, fake::shell_environment_segment());
        EXPECT_EQ(r.own_environment_segment, 0);
    }
    // A secondary shell's environment, when it is the nearest.
    fake::Setup s = prog([](fake::Setup& s) { s.secondary_shell = true; });
    fake::Result r = zolv("SENDKEY x PROG", s);
    ASSERT_EQ(r.exec_calls.size(), 1u);
    EXPECT_EQ(r.exec_calls[0].environment_entries, s.shell_environment);
    EXPECT_NE(r.exec_calls[0].environment, fake::shell_environment_segment());
}

}  // namespace

namespace {

// PROG run with `keys`, making the keyboard calls `functions`.
fake::Result feed(const std::string& keys, std::vector<u8> functions,
                  std::function<void(fake::Setup&)> change = nullptr)
{
    fake::Setup s = prog();
    s.child_keyboard = functions;
    if (change)
        change(s);
    return zolv("SENDKEY \"" + keys + "\" PROG", s);
}

TEST(SendkeyCore, HeldModifiersShowInTheShiftState)
{
    // Function 02h gives the BIOS's state (NumLock on, 20h) with Alt
    // (08h) while Alt+F is next; 12h also the left Alt (0200h). After the
    // read, and for a plain key, the BIOS's state alone.
    fake::Result r = feed("a\\{Alt+F}\\11520", {0x02, 0x00, 0x02, 0x12, 0x10, 0x12, 0x02, 0x00},
                          [](fake::Setup& s) { s.shift_state = 0x2020; });
    // 02h's callers read AL alone: its AH is what the BIOS and the core
    // leave there.
    std::vector<u16> ax;
    for (const fake::KeyboardAnswer& a : r.child_keyboard)
        ax.push_back(a.function == 0x02 ? (u16)(a.ax & 0xFF) : a.ax);
    EXPECT_EQ(ax, (std::vector<u16>{0x20, 0x1E61, 0x28, 0x2228, 0x2100, 0x2020, 0x20, 0x2D00}));
    // Ctrl and Shift, held together with Ctrl+Shift+Home.
    r = feed("\\{Ctrl+Shift+Home}", {0x12, 0x02, 0x00, 0x12});
    ASSERT_EQ(r.child_keyboard.size(), 4u);
    EXPECT_EQ(r.child_keyboard[0].ax, 0x0106);
    EXPECT_EQ(r.child_keyboard[1].ax & 0xFF, 0x06);
    EXPECT_EQ(r.child_keyboard[2].ax, 0x7700);
    EXPECT_EQ(r.child_keyboard[3].ax, 0);
}

TEST(SendkeyCore, WaitsCountTicksNotChecks)
{
    // \{Wait 1} is 19 ticks from the first call that meets it: checks
    // before then see no key, however many; a read returns only when the
    // time is over, with the key after the wait.
    for (u32 start : {0u, 0x1800B0u - 5}) {   // across midnight too
        fake::Result r = feed("a\\{Wait 1}b", {0x00, 0x01, 0x01, 0x01, 0x00, 0x01},
                              [&](fake::Setup& s) {
                                  s.bios_ticks = start;
                                  s.ticks_per_keyboard_call = 2;
                              });
        ASSERT_EQ(r.child_keyboard.size(), 6u) << start;
        const auto& c = r.child_keyboard;
        u32 began = (start + 4) % fake::TicksPerDay;   // the first check
        EXPECT_EQ(c[0].ax, 0x1E61);
        for (int i = 1; i <= 3; ++i)
            EXPECT_TRUE(c[i].fed && c[i].zero_flag && c[i].ax == 0) << start << " " << i;
        EXPECT_EQ(c[4].ax, 0x3062);
        EXPECT_EQ((c[4].ticks + fake::TicksPerDay - began) % fake::TicksPerDay, 19u) << start;
        EXPECT_FALSE(c[5].fed);   // the keys are out
    }
    // A wait that a program's checks pass in time, with no read waiting.
    fake::Result r = feed("\\{Wait 0.5}x", {0x01, 0x01, 0x01},
                          [](fake::Setup& s) { s.ticks_per_keyboard_call = 5; });
    ASSERT_EQ(r.child_keyboard.size(), 3u);
    EXPECT_TRUE(r.child_keyboard[1].zero_flag);
    EXPECT_FALSE(r.child_keyboard[2].zero_flag);
    EXPECT_EQ(r.child_keyboard[2].ax, 0x2D78);
}

TEST(SendkeyCore, AFlushDuringAWaitEatsNothing)
{
    // A start-up flush loop (check, read while a key waits) then three
    // reads: without a wait the flush eats the keys, with one it finds
    // none and the reads get them all.
    std::vector<u8> program = {fake::ChildFlush, 0x00, 0x00, 0x00};
    fake::Result r = feed("abc", program);
    ASSERT_GE(r.child_keyboard.size(), 7u);
    EXPECT_EQ(r.child_keyboard[1].ax, 0x1E61);   // eaten by the flush
    r = feed("\\{Wait 0.5}abc", program);
    ASSERT_EQ(r.child_keyboard.size(), 4u);
    EXPECT_TRUE(r.child_keyboard[0].zero_flag);
    EXPECT_EQ(r.child_keyboard[1].ax, 0x1E61);
    EXPECT_EQ(r.child_keyboard[2].ax, 0x3062);
    EXPECT_EQ(r.child_keyboard[3].ax, 0x2E63);
}

TEST(SendkeyCore, TheProgramsReturnCodeIsZolvs)
{
    for (u8 code : {0, 3, 255}) {
        fake::Setup s = prog([&](fake::Setup& s) { s.child_return_code = code; });
        s.tail = "SENDKEY x PROG";
        EXPECT_EQ(fake::run(s).exit_code, code);
    }
    // Not started: no such program and no command processor, a load that
    // fails, no COMSPEC at all. A drive alone is no failure.
    struct Case { const char* tail; fake::Setup setup; int code; };
    fake::Setup no_comspec;
    no_comspec.shell_environment = {"PATH=C:\\DOS"};
    fake::Setup failing;
    failing.load_errors = {{"BIG.com", 8}};
    const Case cases[] = {
        {"SENDKEY x NONE", fake::Setup{}, 255},
        {"SENDKEY x BIG", failing, 255},
        {"SENDKEY x NONE", no_comspec, 255},
        {"SENDKEY x D:", fake::Setup{}, 0},
    };
    for (Case c : cases) {
        c.setup.tail = c.tail;
        c.setup.files = {{"C:\\BIG.COM", 10, 0}};
        EXPECT_EQ(fake::run(c.setup).exit_code, c.code) << c.tail;
    }
}

}  // namespace
