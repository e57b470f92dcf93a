// The master environment store: matching, removal, the room rule, the
// single walk for many variables and finding the command processor.
#include <gtest/gtest.h>

#include "environment/env_store.h"
#include "floor/dos_services.h"
#include "tests/host/zolv_run.h"

namespace {

using Entries = std::vector<std::string>;

// Installs the machine in this process and readies the store as start-up
// leaves it.
void install_store(const fake::Setup& setup)
{
    fake::install(setup);
    dos_resize(program_segment(), program_paragraphs());
    MasterEnvironment = MasterEnvironmentRecord{};
    OwnEnvironment = fake::own_environment_segment();
}

Entries shell() { return fake::entries(fake::shell_environment_segment()); }
Entries own() { return fake::entries(OwnEnvironment); }

fake::Setup with_shell(Entries entries, u16 size = 256)
{
    fake::Setup s;
    s.shell_environment = entries;
    s.shell_environment_size = size;
    return s;
}

TEST(EnvSet, AppendsReplacesAndRemoves)
{
    install_store(with_shell({"A=1", "KEY=old", "B=2"}));
    env_set("key", "Y ");
    EXPECT_EQ(shell(), (Entries{"A=1", "B=2", "KEY=Y "}));
    env_set("KEY", "");
    EXPECT_EQ(shell(), (Entries{"A=1", "B=2"}));
    env_set("absent", "");
    EXPECT_EQ(shell(), (Entries{"A=1", "B=2"}));
    env_set("a", "");   // the first entry: the rest moves to offset 0
    EXPECT_EQ(shell(), (Entries{"B=2"}));
}

TEST(EnvSet, LowerCaseStoredNamesDoNotMatch)
{
    install_store(with_shell({"result=5"}));
    env_set("RESULT", "7");
    EXPECT_EQ(shell(), (Entries{"result=5", "RESULT=7"}));
}

TEST(EnvSet, EmptyBlocks)
{
    install_store(with_shell({}));
    env_set("x", "1");
    EXPECT_EQ(shell(), (Entries{"X=1"}));
    env_set("x", "");
    EXPECT_EQ(shell(), (Entries{}));
    EXPECT_EQ(fake::memory()[fake::shell_environment_segment() * 16], 0);
    env_set("y", "2");
    EXPECT_EQ(shell(), (Entries{"Y=2"}));
}

// An entry of L characters goes in when E + L + 2 <= S: the entry, its
// NUL and the terminator end within the block. At the boundary: the new
// terminator on the block's last byte, and one byte more.
TEST(EnvSet, RoomRuleOfTheMasterEnvironmentAtItsBoundary)
{
    // 32-byte block: "AAAAAAAAAA=1" (12 + NUL) leaves E = 13, so L = 17
    // is the longest that fits. An old entry of the name is removed
    // first, which makes room.
    struct Case { Entries shell; u16 value_length; bool added; };
    const Case cases[] = {
        {{"AAAAAAAAAA=1"}, 15, true},             // N= and 15: 13 + 17 + 2 = 32
        {{"AAAAAAAAAA=1"}, 16, false},            // 13 + 18 + 2 = 33
        {{"AAAAAAAAAA=1", "N=x"}, 15, true},      // E = 17 before, 13 after removal
        {{"AAAAAAAAAA=1", "N=x"}, 16, false},
        {{"AAAAAAAAAA=1", "OLD=x"}, 9, true},     // E = 19: 19 + 11 + 2 = 32
        {{"AAAAAAAAAA=1", "OLD=x"}, 10, false},
    };
    for (const Case& c : cases) {
        install_store(with_shell(c.shell, 32));
        std::string value(c.value_length, 'v');
        env_set("N", value.c_str());
        Entries expected;
        for (const std::string& e : c.shell)
            if (e.compare(0, 2, "N=") != 0)
                expected.push_back(e);
        if (c.added)
            expected.push_back("N=" + value);
        EXPECT_EQ(shell(), expected) << c.value_length;
        if (c.added && expected.size() == c.shell.size()) {
            EXPECT_EQ(fake::memory()[fake::shell_environment_segment() * 16 + 31], 0);
        }
    }
}

TEST(EnvSet, EntriesOfMoreThan127CharactersAreNotAdded)
{
    install_store(with_shell({"LONG=old"}, 1024));
    std::string fits(122, 'v');        // LONG= and 122: 127
    env_set("long", fits.c_str());
    EXPECT_EQ(value_of(shell(), "LONG"), fits);
    env_set("long", (fits + "v").c_str());
    EXPECT_EQ(value_of(shell(), "LONG"), "(absent)");
}

// Found by the fuzz target: a name with a CR inside (GETKEY's option 1
// from a tail with a CR) was written only up to the CR, an entry without
// '='. The whole entry goes in, and is matched as a whole.
TEST(EnvSet, NamesWithACarriageReturnAreWrittenWhole)
{
    install_store(with_shell({"A=1"}));
    env_set("s\rx", "Y ");
    EXPECT_EQ(shell(), (Entries{"A=1", "S\rX=Y "}));
    env_set("s\rx", "");
    EXPECT_EQ(shell(), (Entries{"A=1"}));
}

// Nothing reads the program's own copy after a variable is set, so it
// stays as DOS made it: no walk of it, no memory asked of DOS to grow it.
TEST(EnvSet, OwnEnvironmentIsLeftAsItWas)
{
    install_store(with_shell({"A=1", "KEY=old"}));
    u16 before = OwnEnvironment;
    Entries was = own();
    std::vector<u8> memory_was(fake::memory(), fake::memory() + fake::MemorySize);
    env_set("BIG", std::string(100, 'b').c_str());
    env_set("key", "");
    EXPECT_EQ(OwnEnvironment, before);
    EXPECT_EQ(own(), was);
    u32 shell_start = fake::shell_environment_segment() * 16u;
    for (u32 at = 0; at < fake::MemorySize; ++at) {
        if (at < shell_start || at >= shell_start + 256) {
            ASSERT_EQ(fake::memory()[at], memory_was[at]) << "changed at " << at;
        }
    }
}

TEST(EnvGet, MatchesWholeNamesIgnoringCase)
{
    install_store(with_shell({"COMSPEC=C:\\COMMAND.COM", "PATHS=x", "PATH=C:\\DOS"}));
    struct Case { const char* name; bool found; std::string value; };
    const Case cases[] = {
        {"comspec", true, "C:\\COMMAND.COM"}, {"PAT", false, ""},
        {"PATH", true, "C:\\DOS"}, {"PATHS", true, "x"}, {"NONE", false, ""},
    };
    for (const Case& c : cases) {
        EnvPosition p = env_get(c.name);
        EXPECT_EQ(p.found, c.found) << c.name;
        std::string value;
        for (u16 at = p.offset; fake::memory()[OwnEnvironment * 16 + at]; ++at)
            value += (char)fake::memory()[OwnEnvironment * 16 + at];
        EXPECT_EQ(value, c.value) << c.name;
    }
}

TEST(LocateMaster, FindsTheShellInEveryLayout)
{
    struct Case { fake::ShellLayout layout; bool field_zero; };
    const Case cases[] = {
        {fake::ShellLayout::SecondBlock, false}, {fake::ShellLayout::BelowChain, false},
        {fake::ShellLayout::FourthBlock, false}, {fake::ShellLayout::SecondBlock, true},
        {fake::ShellLayout::BelowChain, true}, {fake::ShellLayout::FourthBlock, true},
    };
    for (const Case& c : cases) {
        fake::Setup s = with_shell({"PATH=Z:\\"}, 1088);
        s.layout = c.layout;
        s.shell_environment_field_zero = c.field_zero;
        fake::Result r = zolv("calc 7 * 6", s);
        EXPECT_EQ(r.shell_environment, (Entries{"PATH=Z:\\", "RESULT=42"}))
            << (int)c.layout << " " << c.field_zero;
    }
}

TEST(LocateMaster, SecondaryShellRunningTheBatchFile)
{
    // COMMAND /C FOO.BAT (or SENDKEY of a batch file): the variable goes to
    // the secondary shell, whose environment FOO.BAT reads.
    for (fake::ShellLayout layout : {fake::ShellLayout::SecondBlock, fake::ShellLayout::BelowChain}) {
        fake::Setup s = with_shell({"PATH=Z:\\"});
        s.layout = layout;
        s.secondary_shell = true;
        fake::Result r = zolv("calc 7 * 6", s);
        EXPECT_EQ(r.secondary_environment, (Entries{"PATH=Z:\\", "RESULT=42"}));
        EXPECT_EQ(r.shell_environment, (Entries{"PATH=Z:\\"}));
    }
}

TEST(LocateMaster, WholeRunsStartWithTheirOwnRecord)
{
    // A test of single operations leaves the record saying "no shell";
    // a whole run afterwards starts as a fresh load does and finds it.
    install_store(with_shell({"A=1"}));
    MasterEnvironment = MasterEnvironmentRecord{true, 0, 0};
    OwnEnvironment = 0;
    EXPECT_EQ(zolv("calc 7 * 6", with_shell({"A=1"})).shell_environment,
              (Entries{"A=1", "RESULT=42"}));
}

TEST(LocateMaster, LeavesMemoryAloneWithoutAShell)
{
    // A parent chain with no self-parented prefix, and a shell whose
    // environment header is no memory block: nothing is written.
    install_store(with_shell({"A=1"}));
    u16 shell_prefix = fake::shell_prefix_segment();
    u8* shell_parent = fake::memory() + shell_prefix * 16 + 0x16;
    shell_parent[0] = 0x34;   // points elsewhere, never back at itself
    shell_parent[1] = 0x12;
    std::vector<u8> before(fake::memory(), fake::memory() + fake::MemorySize);
    env_set("B", "2");
    EXPECT_EQ(MasterEnvironment.segment, 0);
    EXPECT_EQ(shell(), (Entries{"A=1"}));

    install_store(with_shell({"A=1"}));
    fake::memory()[(fake::shell_environment_segment() - 1) * 16] = 'X';
    env_set("B", "2");
    EXPECT_EQ(MasterEnvironment.segment, 0);
}

}  // namespace
