// The file search with its directory rules, free space, file totals and
// the expanded-memory queries, on the fake machine's drives and files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "status/disk_queries.h"
#include "status/expanded_memory.h"
#include "status/file_search.h"
#include "tests/fake/fake_machine.h"
#include "text/decimal.h"
#include "text/text_ops.h"

namespace {

using Paths = std::vector<std::string>;

// Forty-five characters of nested directories: with the name parts below
// the patterns reach the path buffer's limits.
const std::string Deep = "\\AAAAAAAA\\BBBBBBBB\\CCCCCCCC\\DDDDDDDD\\EEEEEEEE";

fake::Setup machine_with_files(const std::string& current_directory = "GAMES")
{
    fake::Setup s;
    s.current_drive = 2;
    s.drives = {{'C', fake::DriveSpec{4, 1000, 512, current_directory}},
                {'A', fake::DriveSpec{1, 10, 512, ""}},
                {'E', fake::DriveSpec{128, 65535, 512, ""}}};
    s.files = {
        {"C:\\ZOLVDISK", 0, 0x08},
        {"C:\\COMMAND.COM", 1000, 0x20},
        {"C:\\IO.SYS", 5000, 0x07},
        {"C:\\AUTOEXEC.BAT", 100, 0x01},
        {"C:\\HIDDEN.DAT", 7, 0x02},
        {"C:\\DOS", 0, 0x10},
        {"C:\\DOS\\FORMAT.COM", 2000, 0},
        {"C:\\DOS\\EDIT.EXE", 3000, 0},
        {"C:\\DOS\\SYS.COM", 400, 0},
        {"C:\\DOS\\UTIL", 0, 0x10},
        {"C:\\GAMES\\PAC.EXE", 50, 0},
        {"C:\\GAMES\\NOEXT", 3, 0},
        {"C:\\EMPTY\\SECRET.TXT", 9, 0x02},
        {"C:\\EMPTY\\KERNEL.SYS", 9, 0x04},
        {"A:\\A.TXT", 11, 0},
        {"C:" + Deep + "\\GGGG\\H.TXT", 1, 0},
        {"C:" + Deep + "\\GGGGG\\H.TXT", 1, 0},
        {"C:\\BIG\\ONE", 3000000000u, 0},
        {"C:\\BIG\\TWO", 3000000000u, 0},
        {"C:\\HUGE\\MAX", 4294967295u, 0},
    };
    return s;
}

// The machine with the transfer area the searches use, which start-up
// hands to DOS.
void install_as_started(const fake::Setup& s)
{
    fake::install(s);
    dos_set_dta(&DiskTransferArea);
}

// The path of every file that find_first and find_next find for the
// pattern: the directory part of the pattern searched and the found name.
Paths search(const std::string& pattern)
{
    Paths found;
    for (bool ok = find_first(pattern.c_str()); ok; ok = find_next())
        found.push_back(std::string(Search.path, Search.name_position) + FoundFile::name());
    return found;
}

TEST(FileSearch, PatternsAndDirectoryRules)
{
    const struct {
        std::string pattern;
        Paths found;
    } cases[] = {
        {"\\DOS\\*.COM", {"\\DOS\\FORMAT.COM", "\\DOS\\SYS.COM"}},
        // A directory named without wildcards, with or without the
        // trailing backslash, means every ordinary file in it.
        {"\\DOS", {"\\DOS\\FORMAT.COM", "\\DOS\\EDIT.EXE", "\\DOS\\SYS.COM"}},
        {"\\DOS\\", {"\\DOS\\FORMAT.COM", "\\DOS\\EDIT.EXE", "\\DOS\\SYS.COM"}},
        {"c:\\dos\\f*.*", {"c:\\dos\\FORMAT.COM"}},
        {"\\DOS\\F*", {}},   // no extension: as DOS matches it
        {"..\\DOS\\?????.EXE", {"..\\DOS\\EDIT.EXE"}},
        // A file of that name is found itself, with no retry.
        {"PAC.EXE", {"PAC.EXE"}},
        {"\\DOS\\SYS.COM", {"\\DOS\\SYS.COM"}},
        // The current directory, and the root for an empty pattern or a
        // drive alone; hidden, system, directories and the label are left
        // out.
        {"*.*", {"PAC.EXE", "NOEXT"}},
        {"*", {"NOEXT"}},
        {"", {"\\COMMAND.COM", "\\AUTOEXEC.BAT"}},
        {"C:", {"C:\\COMMAND.COM", "C:\\AUTOEXEC.BAT"}},
        {"a:", {"a:\\A.TXT"}},
        {"\\", {"\\COMMAND.COM", "\\AUTOEXEC.BAT"}},
        {"\\EMPTY\\*.*", {}},
        {"\\EMPTY", {}},
        {"README", {}},
        {"*.XYZ", {}},
        {"\\NOWHERE\\*.*", {}},
        {"D:*.*", {}},
        {"D:", {}},
        // The path buffer's limits: the directory rule fits up to 50
        // characters, a found path needs room for a 12-character name.
        {Deep + "\\GGGG", {Deep + "\\GGGG\\H.TXT"}},
        {Deep + "\\GGGGG", {}},
        {Deep + "\\GGGG\\*.*", {Deep + "\\GGGG\\H.TXT"}},
        {Deep + "\\GGGGG\\*.*", {}},
        {Deep + "\\GGGGG\\H.TXT", {}},
        {"\\" + std::string(80, 'A'), {}},
        {std::string(63, '?'), {"NOEXT"}},
        {std::string(64, '?'), {}},
    };
    for (const auto& c : cases) {
        install_as_started(machine_with_files());
        EXPECT_EQ(search(c.pattern), c.found) << c.pattern;
    }
}

TEST(FileSearch, RetriesOnlyANameWithoutWildcards)
{
    install_as_started(machine_with_files());
    EXPECT_FALSE(find_first("README"));
    EXPECT_STREQ(Search.path, "README\\*.*");
    EXPECT_FALSE(find_first("*.XYZ"));
    EXPECT_STREQ(Search.path, "*.XYZ");
    EXPECT_FALSE(find_first("RE?DME"));
    EXPECT_STREQ(Search.path, "RE?DME");
}

TEST(FileSearch, NothingFollowsASearchThatFoundNothing)
{
    install_as_started(machine_with_files());
    ASSERT_TRUE(find_first("\\DOS\\*.*"));
    EXPECT_FALSE(find_first("*.XYZ"));
    EXPECT_FALSE(find_next());
    // A refused pattern never reaches DOS, whose last search is still
    // open.
    ASSERT_TRUE(find_first("\\DOS\\*.*"));
    EXPECT_FALSE(find_first(("\\" + std::string(80, 'A')).c_str()));
    EXPECT_FALSE(find_next());
    ASSERT_TRUE(find_first("\\DOS\\*.*"));
    EXPECT_FALSE(find_first((Deep + "\\GGGGG").c_str()));
    EXPECT_FALSE(find_next());
}

// A query's number in decimal, as STATUS stores it.
std::string decimal(u32 number)
{
    char text[NumberTextSize];
    unsigned_to_text(number, text);
    return text;
}

std::string query(u32 (*operation)(const char*), const std::string& text)
{
    return decimal(operation(text.c_str()));
}

TEST(FilesTotalSize, SumsOrdinaryFilesUnsigned)
{
    const struct {
        std::string pattern;
        std::string current_directory;
        std::string total;
    } cases[] = {
        {"*.*", "GAMES", "53"},
        {"", "GAMES", "1100"},
        {"C:", "GAMES", "1100"},
        {"\\DOS", "", "5400"},
        {"DOS", "", "5400"},
        {"\\DOS\\*.COM", "", "2400"},
        {"*.*", "EMPTY", "0"},
        {"*.XYZ", "", "0"},
        {"\\HUGE\\*.*", "", "4294967295"},
        {"\\BIG", "", "1705032704"},   // 6,000,000,000 wraps at 2^32
    };
    for (const auto& c : cases) {
        install_as_started(machine_with_files(c.current_directory));
        EXPECT_EQ(query([](const char* p) { return files_total(p, false); }, c.pattern), c.total)
            << c.pattern << " in \\" << c.current_directory;
    }
}

TEST(DiskFreeBytes, ALetterAndAColonNameADriveAnythingElseIsTheCurrent)
{
    const struct {
        std::string text;
        std::string bytes;
    } cases[] = {
        {"a:", "5120"},
        {"A:", "5120"},
        {"c:", "2048000"},
        {"", "2048000"},
        {"A", "2048000"},
        {"A:\\", "2048000"},
        {"AA:", "2048000"},
        {"1:", "2048000"},
        {"[:", "2048000"},
        {"d:", "0"},
        {"Z:", "0"},
        {"e:", "4294901760"},   // beyond DOS's limits: unsigned
    };
    for (const auto& c : cases) {
        install_as_started(machine_with_files());
        EXPECT_EQ(query(disk_free_bytes, c.text), c.bytes) << c.text;
    }
}

TEST(DiskFreeBytes, CurrentDriveFollowsDos)
{
    fake::Setup s = machine_with_files();
    s.current_drive = 0;
    fake::install(s);
    EXPECT_EQ(query(disk_free_bytes, "C"), "5120");
    s.current_drive = 3;   // D does not exist
    fake::install(s);
    EXPECT_EQ(query(disk_free_bytes, ""), "0");
}

TEST(ExpandedMemory, StatusAndFreeBytes)
{
    const struct {
        const char* what;
        bool present;
        u8 status;
        u8 count_status;
        u16 pages;
        u16 status_word;        // of ems_status
        std::string bytes;
    } cases[] = {
        {"no manager, vector 0000:0000", false, 0, 0, 99, 0x80, "0"},
        {"working, 256 pages", true, 0, 0, 256, 0, "4194304"},
        {"working, all allocated", true, 0, 0, 0, 0, "0"},
        {"working, 65535 pages", true, 0, 0, 65535, 0, "1073725440"},
        {"status error", true, 0x81, 0, 256, 0x81, "0"},
        {"page count error", true, 0, 0x84, 256, 0, "0"},
    };
    for (const auto& c : cases) {
        fake::Setup s;
        s.ems_present = c.present;
        s.ems_status = c.status;
        s.ems_page_count_status = c.count_status;
        s.ems_free_pages = c.pages;
        fake::install(s);
        EXPECT_EQ(ems_status(), c.status_word) << c.what;
        EXPECT_EQ(decimal(ems_free_bytes()), c.bytes) << c.what;
    }
}

TEST(ExpandedMemory, NameMustMatchExactlyAtOffset0Ah)
{
    // The fake fails the run if INT 67h is called for these.
    for (const char* name : {"emmxxxx0", "EMMXXXX1", "EMMXXXX"}) {
        fake::install(fake::Setup{});
        u8* m = fake::memory();
        memcpy(m + 0xD0000 + 0x0A, name, strlen(name));
        dos_set_vector(0x67, FarAddress{0x0000, 0xD000});
        EXPECT_EQ(ems_status(), 0x80) << name;
    }
    fake::install(fake::Setup{});
    memcpy(fake::memory() + 0xD0000 + 0x0B, "EMMXXXX0", 8);   // one byte late
    dos_set_vector(0x67, FarAddress{0x0000, 0xD000});
    EXPECT_EQ(ems_status(), 0x80);
}

}  // namespace
