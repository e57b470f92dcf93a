// STATUS: every option row, "all", "clear", unknown and missing options,
// as whole runs that leave variables in the shell's environment.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "tests/fake/env_reference.h"
#include "tests/host/zolv_run.h"

namespace {

using Entries = std::vector<std::string>;

const Entries Shell = {"COMSPEC=C:\\COMMAND.COM", "PATH=C:\\DOS"};

// Drive C (current, in \GAMES) and A, a few files, 256 free pages of
// expanded memory, Tuesday 22 December 2026, 12:34:56.
fake::Setup machine()
{
    fake::Setup s;
    s.current_drive = 2;
    s.drives = {{'C', fake::DriveSpec{4, 1000, 512, "GAMES"}},
                {'A', fake::DriveSpec{1, 10, 512, ""}}};
    s.files = {
        {"C:\\COMMAND.COM", 1000, 0},
        {"C:\\IO.SYS", 5000, 0x07},
        {"C:\\DOS\\FORMAT.COM", 2000, 0},
        {"C:\\DOS\\SYS.COM", 400, 0},
        {"C:\\GAMES\\PAC.EXE", 50, 0},
        {"C:\\GAMES\\SAVE.DAT", 7, 0x02},
    };
    s.ems_present = true;
    s.ems_free_pages = 256;
    return s;
}

TEST(Status, EachOptionSetsItsOwnVariableOnly)
{
    const struct {
        std::string tail;
        std::string entry;
    } cases[] = {
        {"STATUS dir", "DIR=\\GAMES\\"},
        {"STATUS Dir disk", "DIR=\\GAMES\\"},   // "disk" is the parameter
        {"STATUS DISK", "DISK=C:"},
        {"STATUS diskspace", "DISKSPACE=2048000"},
        {"STATUS diskspace a:", "DISKSPACE=5120"},
        {"STATUS diskspace A:\\", "DISKSPACE=2048000"},
        {"STATUS diskspace d:", "DISKSPACE=0"},
        {"STATUS dom", "DOM=22"},
        {"STATUS dow", "DOW=TUESDAY"},
        {"STATUS emmfree", "EMMFREE=4194304"},
        {"STATUS emmstatus", "EMMSTATUS=T"},
        {"STATUS filesize", "FILESIZE=50"},
        {"STATUS filesize \\DOS", "FILESIZE=2400"},
        {"STATUS filesize C:", "FILESIZE=1000"},
        {"STATUS filesize *.XYZ", "FILESIZE=0"},
        {"STATUS hour", "HOUR=12"},
        {"STATUS minute", "MINUTE=34"},
        {"STATUS month", "MONTH=12"},
        {"STATUS second", "SECOND=56"},
        {"STATUS YEAR", "YEAR=2026"},
    };
    for (const auto& c : cases) {
        fake::Result r = zolv(c.tail, machine());
        Entries expected = Shell;
        expected.push_back(c.entry);
        EXPECT_EQ(r.shell_environment, expected) << c.tail;
        EXPECT_EQ(r.own_environment, Shell) << c.tail;
        EXPECT_EQ(r.output, "") << c.tail;
    }
}

TEST(Status, MachineStatesBehindTheValues)
{
    const struct {
        const char* what;
        void (*change)(fake::Setup&);
        std::string tail;
        std::string value;
    } cases[] = {
        {"root", [](fake::Setup& s) { s.drives[0].second.current_directory = ""; },
         "STATUS dir", "\\\\"},
        // DOSBox reports directories deeper than MS-DOS's 64 bytes.
        {"79-byte directory",
         [](fake::Setup& s) { s.drives[0].second.current_directory = std::string(79, 'D'); },
         "STATUS dir", "\\" + std::string(79, 'D') + "\\"},
        {"drive A current", [](fake::Setup& s) { s.current_drive = 0; }, "STATUS disk", "A:"},
        {"drive A current", [](fake::Setup& s) { s.current_drive = 0; }, "STATUS diskspace", "5120"},
        {"no manager", [](fake::Setup& s) { s.ems_present = false; }, "STATUS emmstatus", "F"},
        {"no manager", [](fake::Setup& s) { s.ems_present = false; }, "STATUS emmfree", "0"},
        {"manager error", [](fake::Setup& s) { s.ems_status = 0x81; }, "STATUS emmstatus", "F"},
        {"manager error", [](fake::Setup& s) { s.ems_status = 0x81; }, "STATUS emmfree", "0"},
        {"page count error", [](fake::Setup& s) { s.ems_page_count_status = 0x84; },
         "STATUS emmfree", "0"},
        {"page count error", [](fake::Setup& s) { s.ems_page_count_status = 0x84; },
         "STATUS emmstatus", "T"},
        {"12:05:07", [](fake::Setup& s) { s.clock_hundredths = 12 * 360000 + 5 * 6000 + 7 * 100; },
         "STATUS minute", "5"},
        {"12:05:07", [](fake::Setup& s) { s.clock_hundredths = 12 * 360000 + 5 * 6000 + 7 * 100; },
         "STATUS second", "7"},
        {"midnight", [](fake::Setup& s) { s.clock_hundredths = 0; }, "STATUS hour", "0"},
        {"1 March 1980", [](fake::Setup& s) { s.date = {1980, 1, 3, 6}; }, "STATUS dom", "1"},
        {"1 March 1980", [](fake::Setup& s) { s.date = {1980, 1, 3, 6}; }, "STATUS month", "3"},
        {"1 March 1980", [](fake::Setup& s) { s.date = {1980, 1, 3, 6}; }, "STATUS year", "1980"},
        // The last second of a year: every field at its largest.
        {"31 December", [](fake::Setup& s) { s.date = {2026, 31, 12, 4}; }, "STATUS dom", "31"},
        {"31 December", [](fake::Setup& s) { s.date = {2026, 31, 12, 4}; }, "STATUS month", "12"},
        {"23:59:59", [](fake::Setup& s) { s.clock_hundredths = 23 * 360000 + 59 * 6000 + 5900; },
         "STATUS hour", "23"},
        {"23:59:59", [](fake::Setup& s) { s.clock_hundredths = 23 * 360000 + 59 * 6000 + 5900; },
         "STATUS minute", "59"},
        {"23:59:59", [](fake::Setup& s) { s.clock_hundredths = 23 * 360000 + 59 * 6000 + 5900; },
         "STATUS second", "59"},
    };
    for (const auto& c : cases) {
        fake::Setup s = machine();
        c.change(s);
        fake::Result r = zolv(c.tail, s);
        std::string name = c.tail.substr(7);
        for (char& ch : name)
            ch = (char)toupper(ch);
        EXPECT_EQ(value_of(r.shell_environment, name), c.value) << c.what << ": " << c.tail;
    }
}

TEST(Status, DayNamesFromSundayToSaturday)
{
    const char* names[] = {"SUNDAY",   "MONDAY", "TUESDAY", "WEDNESDAY",
                           "THURSDAY", "FRIDAY", "SATURDAY"};
    for (u8 day = 0; day < 7; ++day) {
        fake::Setup s = machine();
        s.date.weekday = day;
        EXPECT_EQ(value_of(zolv("STATUS dow", s).shell_environment, "DOW"), names[day]);
    }
}

TEST(Status, AllSetsThirteenInTableOrder)
{
    Entries thirteen = {"DIR=\\GAMES\\", "DISK=C:", "DISKSPACE=5120", "DOM=22",
                        "DOW=TUESDAY", "EMMFREE=4194304", "EMMSTATUS=T",
                        "FILESIZE=0", "HOUR=12", "MINUTE=34", "MONTH=12",
                        "SECOND=56", "YEAR=2026"};
    Entries expected = Shell;
    expected.insert(expected.end(), thirteen.begin(), thirteen.end());
    // The parameter serves both DISKSPACE and FILESIZE: A: is the root
    // of A, which holds no file.
    EXPECT_EQ(zolv("STATUS all a:", machine()).shell_environment, expected);

    fake::Result r = zolv("STATUS ALL", machine());
    EXPECT_EQ(value_of(r.shell_environment, "DISKSPACE"), "2048000");
    EXPECT_EQ(value_of(r.shell_environment, "FILESIZE"), "50");
    r = zolv("STATUS all C:", machine());
    EXPECT_EQ(value_of(r.shell_environment, "DISKSPACE"), "2048000");
    EXPECT_EQ(value_of(r.shell_environment, "FILESIZE"), "1000");
    EXPECT_EQ(r.shell_environment.size(), Shell.size() + 13);
}

// A clock that turns over while STATUS reads it: "all" still describes
// one moment, the second time read and its date, never a mix of the
// readings before and after a minute or midnight.
TEST(Status, AllDescribesOneMomentWhenTheClockTurnsOver)
{
    const u32 before_midnight = 24u * 360000 - 1;   // 23:59:59.99
    struct Case { const char* what; u32 clock; u16 time_step, date_step; DosDate date; Entries moment; };
    const Case cases[] = {
        {"a minute", 10 * 360000 + 59 * 6000 + 5999, 1, 0, {2026, 22, 12, 2},
         {"DOM=22", "DOW=TUESDAY", "HOUR=11", "MINUTE=0", "MONTH=12", "SECOND=0", "YEAR=2026"}},
        {"midnight before the date", before_midnight, 1, 0, {2026, 31, 12, 4},
         {"DOM=1", "DOW=FRIDAY", "HOUR=0", "MINUTE=0", "MONTH=1", "SECOND=0", "YEAR=2027"}},
        {"midnight after the date", before_midnight, 0, 1, {2026, 31, 12, 4},
         {"DOM=1", "DOW=FRIDAY", "HOUR=0", "MINUTE=0", "MONTH=1", "SECOND=0", "YEAR=2027"}},
        {"no midnight after the date", before_midnight - 100, 0, 1, {2026, 31, 12, 4},
         {"DOM=31", "DOW=THURSDAY", "HOUR=23", "MINUTE=59", "MONTH=12", "SECOND=59", "YEAR=2026"}},
    };
    for (const Case& c : cases) {
        fake::Setup s = machine();
        s.clock_hundredths = c.clock;
        s.clock_step_hundredths = c.time_step;
        s.date_step_hundredths = c.date_step;
        s.date = c.date;
        fake::Result r = zolv("STATUS all", s);
        Entries moment;
        for (const char* name : {"DOM", "DOW", "HOUR", "MINUTE", "MONTH", "SECOND", "YEAR"})
            moment.push_back(std::string(name) + "=" + value_of(r.shell_environment, name));
        EXPECT_EQ(moment, c.moment) << c.what;
    }
}

// "all" sets its thirteen variables in one walk of the block; in a full
// or nearly full block each must go in exactly when it would have, had
// they been set one by one: the old entries of the rows after it are
// not yet out of the way, the entries of the rows before it are in.
TEST(Status, AllInAFullOrNearlyFullBlockAsOneByOne)
{
    const fake::Variables thirteen = {
        {"dir", "\\GAMES\\"}, {"disk", "C:"}, {"diskspace", "2048000"}, {"dom", "22"},
        {"dow", "TUESDAY"}, {"emmfree", "4194304"}, {"emmstatus", "T"}, {"filesize", "50"},
        {"hour", "12"}, {"minute", "34"}, {"month", "12"}, {"second", "56"}, {"year", "2026"}};
    auto filled = [](const char* name, size_t bytes) {   // with its NUL
        return std::string(name) + "=" + std::string(bytes - strlen(name) - 2, 'f');
    };
    const std::string comspec = "COMSPEC=C:\\COMMAND.COM";   // 23 bytes
    const struct {
        const char* what;
        Entries shell;
        u16 size;
        size_t added;   // how many of the thirteen go in
    } cases[] = {
        // The terminator on the last byte: nothing fits.
        {"full, none of them set", {comspec, filled("P", 40)}, 64, 0},
        // DIR's old 25 bytes make room for DIR and DISK; YEAR's 47 come
        // free only at the last row, too late for the rows between.
        {"full, old entries first and last",
         {filled("DIR", 25), comspec, filled("YEAR", 47)}, 96, 3},
        {"room for the first three", {comspec}, 64, 3},
        // DIR=\GAMES\ with its NUL and the terminator ends on the last
        // byte; one byte more and it stays out, and DISK takes its place.
        {"DIR ends on the last byte", {filled("A", 51), "DIR=x"}, 64, 1},
        {"DIR one byte too long", {filled("A", 52), "DIR=x"}, 64, 1},
        {"room for all", {comspec, "YEAR=1"}, 256, 13},
    };
    for (const auto& c : cases) {
        fake::Setup s = machine();
        s.shell_environment = c.shell;
        s.shell_environment_size = c.size;
        fake::Result r = zolv("STATUS all", s);
        Entries expected = fake::env_set_one_by_one(c.shell, c.size, thirteen);
        EXPECT_EQ(r.shell_environment, expected) << c.what;
        size_t added = 0;
        for (const std::string& e : r.shell_environment)
            added += std::find(c.shell.begin(), c.shell.end(), e) == c.shell.end();
        EXPECT_EQ(added, c.added) << c.what;
    }
}

TEST(Status, ClearRemovesTheSeventeenNamesAndNothingElse)
{
    fake::Setup s = machine();
    s.shell_environment = {"DIR=1",     "DIRS=keep",  "DISK=1",     "DISKSPACE=1",
                           "DOM=1",     "DOW=1",      "EMMFREE=1",  "EMMSTATUS=1",
                           "FILECOUNT=1", "FILESIZE=1", "HOUR=1",   "KEY=1",      "KEYS=keep",
                           "MINUTE=1",  "MONTH=1",    "PATH=C:\\DOS", "RESULT=1",
                           "SECOND=1",  "STRING=1",   "YEAR=1",     "XYEAR=keep",
                           "COMSPEC=C:\\COMMAND.COM"};
    fake::Result r = zolv("STATUS Clear", s);
    Entries kept = {"DIRS=keep", "KEYS=keep", "PATH=C:\\DOS", "XYEAR=keep",
                    "COMSPEC=C:\\COMMAND.COM"};
    EXPECT_EQ(r.shell_environment, kept);
    EXPECT_EQ(r.own_environment, s.shell_environment);
    EXPECT_EQ(r.output, "");
    // With none of them set, nothing changes.
    EXPECT_EQ(zolv("STATUS clear", machine()).shell_environment, Shell);
}

// FILECOUNT counts what FILESIZE sums: ordinary files, no directories,
// hidden or system files, and a directory's name stands for its files.
TEST(Status, FileCountCountsWhatFileSizeSums)
{
    fake::Setup s = machine();
    s.files.insert(s.files.end(), {
        {"C:\\EMPTY", 0, 0x10},
        {"C:\\GAMES\\LEVELS", 0, 0x10},
        {"C:\\GAMES\\LEVELS\\ONE.LVL", 90, 0},
        {"C:\\GAMES\\README.TXT", 0, 0},
        {"C:\\GAMES\\NOTES.TXT", 12, 0x20},
        {"C:\\GAMES\\HIDDEN.TXT", 5, 0x02},
    });
    const struct { const char* tail; const char* count; const char* size; } cases[] = {
        {"STATUS filecount", "3", "62"},             // PAC.EXE, README, NOTES
        {"STATUS FileCount *.TXT", "2", "12"},
        {"STATUS filecount \\EMPTY", "0", "0"},
        {"STATUS filecount \\EMPTY\\", "0", "0"},
        {"STATUS filecount LEVELS", "1", "90"},
        {"STATUS filecount \\DOS\\*.COM", "2", "2400"},
        {"STATUS filecount *.XYZ", "0", "0"},
    };
    for (const auto& c : cases) {
        fake::Result r = zolv(c.tail, s);
        Entries expected = Shell;
        expected.push_back(std::string("FILECOUNT=") + c.count);
        EXPECT_EQ(r.shell_environment, expected) << c.tail;
        std::string sizes = std::string(c.tail).replace(7, 9, "filesize");
        EXPECT_EQ(value_of(zolv(sizes, s).shell_environment, "FILESIZE"), c.size) << sizes;
    }
}

TEST(Status, UnknownOrMissingOptionChangesNothing)
{
    for (const char* tail : {"STATUS", "STATUS dirs", "STATUS al", "STATUS \"\" dir",
                             "STATUS clears", "STATUS d"}) {
        fake::Result r = zolv(tail, machine());
        EXPECT_EQ(r.shell_environment, Shell) << tail;
        EXPECT_EQ(r.output, "") << tail;
    }
}

}  // namespace
