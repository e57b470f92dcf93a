// The master environment store: matching, removal, the room rule, the
// moved own environment and finding the command processor.
#include <gtest/gtest.h>

#include "environment/env_store.h"
#include "frame/dos_services.h"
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
    EXPECT_EQ(own(), (Entries{"A=1", "B=2", "KEY=Y "}));
    env_set("KEY", "");
    EXPECT_EQ(shell(), (Entries{"A=1", "B=2"}));
    EXPECT_EQ(own(), (Entries{"A=1", "B=2"}));
    env_set("absent", "");
    EXPECT_EQ(shell(), (Entries{"A=1", "B=2"}));
    env_set("a", "");   // the first entry: the rest moves to offset 0
    EXPECT_EQ(shell(), (Entries{"B=2"}));
}

TEST(EnvSet, LowerCaseStoredNamesMatchOnlyInTheOwnCopy)
{
    install_store(with_shell({"result=5"}));
    env_set("RESULT", "7");
    EXPECT_EQ(shell(), (Entries{"result=5", "RESULT=7"}));
    EXPECT_EQ(own(), (Entries{"RESULT=7"}));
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

TEST(EnvSet, RoomRuleOfTheMasterEnvironment)
{
    // 32-byte block: "AAAAAAAAAA=1" (12 + NUL) leaves E = 13.
    // An entry of L characters fits when 13 + L + 2 <= 32: L = 17.
    install_store(with_shell({"AAAAAAAAAA=1"}, 32));
    env_set("N", std::string(15, 'v').c_str());   // N= and 15: L = 17
    EXPECT_EQ(shell(), (Entries{"AAAAAAAAAA=1", "N=" + std::string(15, 'v')}));
    EXPECT_EQ(fake::memory()[fake::shell_environment_segment() * 16 + 31], 0);

    install_store(with_shell({"AAAAAAAAAA=1", "OLD=x"}, 32));
    env_set("OLD", std::string(16, 'v').c_str());  // L = 20, one too many
    EXPECT_EQ(shell(), (Entries{"AAAAAAAAAA=1"}));
    // The own copy grows and takes the entry all the same.
    EXPECT_EQ(own().back(), "OLD=" + std::string(16, 'v'));
}

TEST(EnvSet, EntriesOfMoreThan127CharactersAreNotAdded)
{
    install_store(with_shell({"LONG=old"}, 1024));
    std::string fits(122, 'v');        // LONG= and 122: 127
    env_set("long", fits.c_str());
    EXPECT_EQ(value_of(shell(), "LONG"), fits);
    env_set("long", (fits + "v").c_str());
    EXPECT_EQ(value_of(shell(), "LONG"), "(absent)");
    EXPECT_EQ(value_of(own(), "LONG"), "(absent)");
}

// Found by the fuzz target: a name with a CR inside (GETKEY's option 1
// from a tail with a CR) was written only up to the CR, an entry without
// '='. The whole entry goes in, and is matched as a whole.
TEST(EnvSet, NamesWithACarriageReturnAreWrittenWhole)
{
    install_store(with_shell({"A=1"}));
    env_set("s\rx", "Y ");
    EXPECT_EQ(shell(), (Entries{"A=1", "S\rX=Y "}));
    EXPECT_EQ(own(), (Entries{"A=1", "S\rX=Y "}));
    env_set("s\rx", "");
    EXPECT_EQ(shell(), (Entries{"A=1"}));
    EXPECT_EQ(own(), (Entries{"A=1"}));
}

TEST(EnvSet, OwnEnvironmentMovesWhenItCannotGrowInPlace)
{
    // The program's block follows the own environment, so growing in
    // place fails and the block moves above the program.
    install_store(with_shell({"A=1"}));
    u16 before = OwnEnvironment;
    std::string big(100, 'b');
    env_set("BIG", big.c_str());
    EXPECT_NE(OwnEnvironment, before);
    EXPECT_EQ(own(), (Entries{"A=1", "BIG=" + big}));
    EXPECT_EQ(env_get("big").found, true);
    // The old block is free again.
    EXPECT_EQ(fake::memory()[(before - 1) * 16 + 1] | fake::memory()[(before - 1) * 16 + 2] << 8, 0);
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
