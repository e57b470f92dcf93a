// The ProgramLauncher and SENDKEY: tails, FCBs, the order of candidates,
// the command processor, and SENDKEY's arguments, on whole runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "environment/env_store.h"
#include <cstring>

#include "status/file_search.h"
#include "launch/key_feeder.h"
#include "launch/program_launcher.h"
#include "tests/host/zolv_run.h"

namespace {

using Paths = std::vector<std::string>;

// Both arguments replace the fields' defaults outright, so entries without COMSPEC= or PATH= leave
// the run with no command processor or search path. Tests that want the defaults, C:\DOS and
// C:\COMMAND.COM, start from a plain fake::Setup instead.
fake::Setup with_environment(std::vector<std::string> entries, Paths runnable = {})
{
    fake::Setup s;
    s.shell_environment = entries;
    s.runnable = runnable;
    return s;
}

// These are load attempts, not successes: a file that is found but fails to load is in exec_calls
// too.
Paths exec_paths(const fake::Result& r)
{
    Paths p;
    for (const fake::ExecCall& c : r.exec_calls)
        p.push_back(c.path);
    return p;
}

// The files searched for, in order, then "> " and what was loaded.
Paths tried(const fake::Result& r)
{
    // Searches and loads are recorded in separate lists, so every search comes before every load
    // here, whatever their order in the run. The "> " mark keeps a searched path distinct from the
    // same path loaded.
    Paths p = r.searches;
    for (const std::string& e : exec_paths(r))
        p.push_back("> " + e);
    return p;
}

// The text of a recorded tail: without its length byte, up to the CR.
std::string tail_text(const fake::ExecCall& c)
{
    // The cast keeps a length byte above 127 from turning negative. For the bytes 3, blank, A,
    // colon, CR the result is " A:". An empty tail would make substr throw.
    return c.tail.substr(1, (u8)c.tail[0]);
}

// Drive, name and extension of a 37-byte FCB as "d:NAME    EXT".
std::string fcb(const std::string& f)
{
    // Byte 0 is the drive, where 0 means the default drive and 1 is A:. The eight name and three
    // extension characters follow without a dot, so x:file.txt reads "24:FILE    TXT".
    return std::to_string((u8)f[0]) + ":" + f.substr(1, 11);
}

TEST(Launcher, CandidatesInTheCurrentDirectoryThenPathThenComspec)
{
    // Present in every case, so that a search that finds nothing shows up as a final load of the
    // command processor.
    const std::string comspec = "COMSPEC=C:\\COMMAND.COM";
    struct Case { std::string path; Paths runnable; Paths calls; std::string directory = ""; };
    const Case cases[] = {
        // Both in the current directory: the .COM runs.
        {"PATH=C:\\DOS", {"FOO.com", "FOO.exe"}, {"FOO.com", "> FOO.com"}},
        {"PATH=C:\\DOS;C:\\UTIL\\", {"C:\\UTIL\\FOO.exe"},
         {"FOO.com", "FOO.exe", "C:\\DOS\\FOO.com", "C:\\DOS\\FOO.exe",
          "C:\\UTIL\\FOO.com", "C:\\UTIL\\FOO.exe", "> C:\\UTIL\\FOO.exe"}},
        // A dot in a directory's name is no extension of the program.
        {"PATH=C:\\TOOLS.V2", {"C:\\TOOLS.V2\\FOO.com"},
         {"FOO.com", "FOO.exe", "C:\\TOOLS.V2\\FOO.com", "> C:\\TOOLS.V2\\FOO.com"}},
        // An empty entry is the name alone; a final semicolon adds none.
        {"PATH=;C:\\DOS;;", {}, {"FOO.com", "FOO.exe", "FOO.com", "FOO.exe",
                                "C:\\DOS\\FOO.com", "C:\\DOS\\FOO.exe",
                                "FOO.com", "FOO.exe", "> C:\\COMMAND.COM"}},
        {"NOPATH=1", {}, {"FOO.com", "FOO.exe", "> C:\\COMMAND.COM"}},
        {"PATH=C:\\", {"C:\\FOO.exe"},
         {"FOO.com", "FOO.exe", "C:\\FOO.com", "C:\\FOO.exe", "> C:\\FOO.exe"}, "WORK"},
    };
    for (const Case& c : cases) {
        fake::Setup s = with_environment({comspec, c.path}, c.runnable);
        // Only the last case sets a directory. With WORK current, FOO.exe and C:\FOO.exe are
        // different files, so the hit has to come from the root entry in PATH.
        s.drives = {{'C', fake::DriveSpec{4, 1000, 512, c.directory}}};
        // Attribute 10h marks a directory, which gives the current directory of the last case
        // something to refer to.
        s.files = {{"C:\\WORK", 0, 0x10}};
        fake::Result r = zolv("SENDKEY k FOO", s);
        EXPECT_EQ(tried(r), c.calls) << c.path;
    }
}

TEST(Launcher, DevicesAreNoPrograms)
{
    // Find First answers a device name with any extension, in any
    // directory, with a device entry (40h): the command processor gets the
    // name, as for a missing file, and a file found later still runs.
    fake::Setup s;
    s.shell_environment = {"COMSPEC=C:\\COMMAND.COM", "PATH=C:\\DOS;C:\\BIN"};
    for (const char* path : {"C:\\CON.COM", "C:\\CON.EXE", "C:\\DOS\\CON.COM",
                             "C:\\DOS\\CON.EXE", "C:\\BIN\\CON.COM", "C:\\NUL.COM"})
        s.files.push_back({path, 0, 0x40});
    struct Case { const char* tail; Paths runs; };
    const Case cases[] = {
        {"SENDKEY x CON", {"C:\\COMMAND.COM"}},
        {"SENDKEY x NUL.COM", {"C:\\COMMAND.COM"}},
        {"SENDKEY x con.exe", {"C:\\COMMAND.COM"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(exec_paths(zolv(c.tail, s)), c.runs) << c.tail;
    }
    s.runnable = {"C:\\BIN\\CON.exe"};
    EXPECT_EQ(exec_paths(zolv("SENDKEY x CON", s)), (Paths{"C:\\BIN\\CON.exe"}));
}

// Each of the twelve directories adds 16 or 17 characters, 194 in all; with "PATH=" and C:\LAST
// the entry is 206 long. The only program lies in the last directory, so a scan that stopped early
// would miss it.
TEST(Launcher, PathLongerThanATextIsScannedToTheEnd)
{
    std::string path = "PATH=";
    for (int i = 0; i < 12; ++i)
        path += "C:\\DIRECTORY" + std::to_string(i) + ".X;";
    path += "C:\\LAST";
    ASSERT_GT(path.size(), 140u);
    fake::Result r = zolv("SENDKEY k FOO", with_environment({path}, {"C:\\LAST\\FOO.com"}));
    // Two searches in the current directory, two in each of the twelve directories, and one in
    // C:\LAST, where the .com is found and the .exe is no longer needed: 27.
    EXPECT_EQ(r.searches.size(), 2u + 12 * 2 + 1);
    EXPECT_EQ(exec_paths(r), (Paths{"C:\\LAST\\FOO.com"}));
}

TEST(Launcher, ExtensionsDecideBetweenLoadingAndTheCommandProcessor)
{
    struct Case { const char* tail; Paths calls; std::string processor_tail; };
    const Case cases[] = {
        {"SENDKEY k FOO.COM a", {"FOO.COM", "C:\\DOS\\FOO.COM", "> C:\\COMMAND.COM"}, "/C FOO.COM  a"},
        {"SENDKEY k foo.exe", {"foo.exe", "C:\\DOS\\foo.exe", "> C:\\COMMAND.COM"}, "/C foo.exe "},
        // Never loaded: a batch file or any other extension.
        {"SENDKEY k FOO.BAT x y", {"> C:\\COMMAND.COM"}, "/C FOO.BAT  x y"},
        {"SENDKEY k README.TXT", {"> C:\\COMMAND.COM"}, "/C README.TXT "},
        {"SENDKEY k DIR /W", {"DIR.com", "DIR.exe", "C:\\DOS\\DIR.com", "C:\\DOS\\DIR.exe",
                              "> C:\\COMMAND.COM"}, "/C DIR  /W"},
        // A wildcard names no one file.
        {"SENDKEY k F?O", {"> C:\\COMMAND.COM"}, "/C F?O "},
        // A CR inside ZOLV's own tail (a caller's may hold one) ends it.
        {"SENDKEY k R\rX", {"R.com", "R.exe", "C:\\DOS\\R.com", "C:\\DOS\\R.exe",
                            "> C:\\COMMAND.COM"}, "/C R "},
    };
    for (const Case& c : cases) {
        fake::Setup s;
        s.files = {{"C:\\FXO.COM"}};
        fake::Result r = zolv(c.tail, s);
        EXPECT_EQ(tried(r), c.calls) << c.tail;
        ASSERT_FALSE(r.exec_calls.empty());
        EXPECT_EQ(tail_text(r.exec_calls.back()), c.processor_tail) << c.tail;
        EXPECT_EQ(r.exec_calls.back().tail.back(), '\r');
    }
}

// X.BAT goes straight to the command processor, so what runs depends on COMSPEC alone. The path
// ends at a blank or a slash; 59 characters are accepted and 60 refused, in which case nothing is
// loaded at all.
TEST(Launcher, ComspecSwitchesDropOutAndOverlongPathsAreSkipped)
{
    struct Case { std::string comspec; Paths calls; };
    const std::string deep = "C:\\" + std::string(56, 'D');   // 59 characters
    const Case cases[] = {
        {"COMSPEC=C:\\COMMAND.COM /E:512", {"C:\\COMMAND.COM"}},
        {"COMSPEC=C:\\COMMAND.COM/E:512", {"C:\\COMMAND.COM"}},
        {"COMSPEC=" + deep, {deep}},
        {"COMSPEC=" + deep + "X", {}},      // too long: nothing runs
        {"NOCOMSPEC=1", {}},
    };
    for (const Case& c : cases) {
        fake::Result r = zolv("SENDKEY k X.BAT", with_environment({c.comspec}));
        EXPECT_EQ(exec_paths(r), c.calls) << c.comspec;
        // Holds for the cases that load nothing as well: giving up must also leave INT 16h with
        // the BIOS.
        EXPECT_EQ(r.keyboard_vector.segment, fake::BiosSegment);
    }

    // Candidates of more than 63 characters are skipped, never cut.
    std::string dir = "C:\\" + std::string(55, 'P');        // + \FOO.com = 66
    // The directory has 58 characters and "\FOO.com" adds 8. Both of its candidates are passed
    // over, but the scan goes on to C:\BIN.
    fake::Result r = zolv("SENDKEY k FOO",
                          with_environment({"PATH=" + dir + ";C:\\BIN", "COMSPEC=C:\\C.COM"}));
    EXPECT_EQ(tried(r), (Paths{"FOO.com", "FOO.exe", "C:\\BIN\\FOO.com",
                               "C:\\BIN\\FOO.exe", "> C:\\C.COM"}));
    // With an extension this is 64 characters, one over the limit, so no candidate can load. The
    // command processor still gets the name uncut.
    std::string name(60, 'N');
    r = zolv("SENDKEY k " + name, with_environment({"COMSPEC=C:\\C.COM"}));
    EXPECT_EQ(exec_paths(r), (Paths{"C:\\C.COM"}));
    EXPECT_EQ(tail_text(r.exec_calls[0]), "/C " + name + " ");
}

TEST(Launcher, TailTrimmingAndFcbs)
{
    struct Case { std::string text; std::string dos_text; std::string first, second; };
    const Case cases[] = {
        {" a b     ", " a b", "0:A          ", "0:B          "},
        {"     ", "", "0:           ", "0:           "},
        {" x:file.txt y", " x:file.txt y", "24:FILE    TXT", "0:Y          "},
        {" abcdefghij.text", " abcdefghij.text", "0:ABCDEFGHTEX", "0:           "},
        {" A:", " A:", "1:           ", "0:           "},
        {" a.b.c d:*.? e", " a.b.c d:*.? e", "0:A       B.C", "4:*       ?  "},
        {" /w,x;y\tz", " /w,x;y\tz", "0:/W,X;Y\tZ   ", "0:           "},
        {" one two three", " one two three", "0:ONE        ", "0:TWO        "},
    };
    for (const Case& c : cases) {
        fake::install(with_environment({}, {"P.com"}));
        OwnEnvironment = fake::own_environment_segment();
        dos_set_dta(&DiskTransferArea);
        ResidentCore core = {};
        PrefixArea area = {};
        memcpy(area.tail.text, c.text.data(), c.text.size());
        area.tail.text[c.text.size()] = '\r';
        ASSERT_EQ(prepare_program("P", core, area), ProgramFound);
        EXPECT_EQ(std::string(core_path(core)), "P.com");
        EXPECT_EQ(area.tail.length, c.dos_text.size()) << c.text;
        EXPECT_EQ(std::string(area.tail.text, c.dos_text.size()), c.dos_text);
        EXPECT_EQ(area.tail.text[c.dos_text.size()], '\r');
        for (size_t i = c.dos_text.size(); i < c.text.size(); ++i)
            EXPECT_EQ(area.tail.text[i], '\r') << c.text;   // trailing blanks
        std::string first((char*)&area.first_fcb, 16), second((char*)&area.second_fcb, 16);
        EXPECT_EQ(fcb(first), c.first) << c.text;
        EXPECT_EQ(fcb(second), c.second) << c.text;
        EXPECT_EQ(first.substr(12) + second.substr(12), std::string(8, '\0'));
    }
}

TEST(Launcher, ADriveRunsNothing)
{
    for (const char* drive : {"a:", "D:"}) {
        fake::Result r = zolv(std::string("SENDKEY k ") + drive);
        EXPECT_TRUE(r.exec_calls.empty());
        // Clearing bit 20h makes the letter upper case. DOS counts current drives from 0, so a:
        // gives 0 and D: gives 3, unlike the FCB's drive byte, where A: is 1.
        EXPECT_EQ(r.current_drive, (drive[0] & ~0x20) - 'A');
        EXPECT_EQ(r.keyboard_vector.segment, fake::BiosSegment);
    }
}

// ---- SENDKEY on whole runs ----

TEST(Sendkey, MissingKeysOrProgramShowTheUsageScreen)
{
    // No arguments, keys without a program, and empty quoted keys with one: each must stop before
    // anything is loaded or hooked. The last also has the command word in lower case.
    for (const char* tail : {"SENDKEY", "SENDKEY y", "sendkey \"\" PROG"}) {
        fake::Result r = zolv(tail);
        EXPECT_NE(r.output.find("USAGE: ZOLV"), std::string::npos) << tail;
        EXPECT_TRUE(r.exec_calls.empty());
        EXPECT_EQ(r.keyboard_vector.segment, fake::BiosSegment);
    }
}

// Each argument goes into the tail after one blank, with separators and quotes gone. At most six
// are passed on, so the 7 is dropped; an empty quoted argument still brings its blank, which is
// why "" x becomes two blanks and x.
TEST(Sendkey, ArgumentsBecomeTheTail)
{
    struct Case { const char* tail; std::string text; };
    const Case cases[] = {
        {"SENDKEY y\\13 PROG A:", " A:"},
        {"SENDKEY k PROG 1 2 3 4 5 6 7", " 1 2 3 4 5 6"},
        {"SENDKEY k PROG a,b;c", " a b c"},
        {"SENDKEY k PROG \"a b\" 'c'", " a b c"},
        {"SENDKEY k PROG", ""},
        {"SENDKEY k PROG \"\" x", "  x"},
    };
    for (const Case& c : cases) {
        fake::Result r = zolv(c.tail, with_environment({}, {"PROG.com"}));
        ASSERT_EQ(r.exec_calls.size(), 1u) << c.tail;
        EXPECT_EQ(tail_text(r.exec_calls[0]), c.text) << c.tail;
        EXPECT_EQ(r.exec_calls[0].tail.back(), '\r');
        EXPECT_EQ(r.output, "");
    }
    fake::Result r = zolv("SENDKEY y\\13 PROG A:", with_environment({}, {"PROG.com"}));
    EXPECT_EQ(fcb(r.exec_calls[0].first_fcb), "1:           ");

    // The longest command line: 126 characters, of which 109 are the
    // program's arguments.
    std::string args;
    // Fourteen a's, then five groups of a blank and 19 letters: 114 characters, or 109 without the
    // blanks. "SENDKEY k P " adds the 12 that make 126.
    for (char c = 'a'; c < 'g'; ++c)
        args += (c == 'a' ? "" : " ") + std::string(c == 'a' ? 14 : 19, c);
    std::string tail = "SENDKEY k P " + args;
    ASSERT_EQ(tail.size(), 126u);
    r = zolv(tail, with_environment({}, {"P.com"}));
    ASSERT_EQ(r.exec_calls.size(), 1u);
    EXPECT_EQ(tail_text(r.exec_calls[0]), " " + args);
}

TEST(Sendkey, TheChildReadsTheKeysThenTheRealKeyboard)
{
    fake::Setup s = with_environment({}, {"PROG.com"});
    s.child_keyboard = {0x01, 0x00, 0x10, 0x11, 0x00};
    fake::Result r = zolv("SENDKEY y\\13 PROG A:", s);
    ASSERT_EQ(r.child_keyboard.size(), 5u);
    EXPECT_NE(r.keyboard_vector_at_exec.segment, fake::BiosSegment);
    const fake::KeyboardAnswer& check = r.child_keyboard[0];
    EXPECT_TRUE(check.fed && !check.zero_flag && check.ax == 0x1579);   // y
    EXPECT_TRUE(r.child_keyboard[1].fed && r.child_keyboard[1].ax == 0x1579);
    EXPECT_TRUE(r.child_keyboard[2].fed && r.child_keyboard[2].ax == '\r');
    EXPECT_EQ(r.child_keyboard[2].vector_after.segment, fake::BiosSegment);
    EXPECT_FALSE(r.child_keyboard[3].fed);
    EXPECT_FALSE(r.child_keyboard[4].fed);
    EXPECT_EQ(r.keyboard_vector.segment, fake::BiosSegment);
}

TEST(Sendkey, UnreadKeysAreDroppedAtTheExit)
{
    fake::Setup s = with_environment({}, {"PROG.com"});
    s.child_keyboard = {0x00};
    // One key of three is read. With b and c still waiting the hook stays in place after the read,
    // and only the end of the child takes it out.
    fake::Result r = zolv("SENDKEY abc PROG", s);
    EXPECT_TRUE(r.child_keyboard[0].fed);
    EXPECT_NE(r.child_keyboard[0].vector_after.segment, fake::BiosSegment);
    EXPECT_EQ(r.keyboard_vector.segment, fake::BiosSegment);
    EXPECT_EQ(r.keyboard_vector.offset, fake::BiosKeyboardOffset);

    // A drive as the program changes the current drive, here to 3 for D:, and the key text k is
    // dropped with no child to read it.
    r = zolv("SENDKEY k d:");
    EXPECT_EQ(r.current_drive, 3);
    EXPECT_TRUE(r.exec_calls.empty());
    EXPECT_EQ(r.keyboard_vector.segment, fake::BiosSegment);
}

}  // namespace
