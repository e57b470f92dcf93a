// libFuzzer target: one whole run of the shipped ZOLV.COM per input,
// under the emulator on the fake machine, steered by the basic blocks of
// the program's own code that the run enters (libFuzzer's extra
// counters; the host code of this target is not instrumented). After
// every run it checks what must hold for any input:
// - every byte of the 1 MiB that changed lies in the shell's environment
//   block (within its size), in the part of its own block the program
//   keeps, in a block it allocated, in the child's block, in the
//   console's four bytes of the BIOS area, or is the fake DOS's and
//   BIOS's own (block headers, the vectors DOS sets and puts back, the
//   screen and cursor, the tick count, the current program's word, the
//   stack of the host's interrupt calls): a guard pattern fills the free
//   memory, the room after the shell's terminator and what start-up gives
//   back of its block, and the whole memory is compared with its state
//   before the run;
// - the run ended through DOS Terminate with exit code 0, CHOOSE's at
//   most the number of its keys (and, given a block too small for it,
//   with the one line that says so);
// - the shell's environment and the program's own are well formed, and
//   only the variables the action may set changed there;
// - the run ends (the emulator counts the blocks it runs).
// Then, on a fresh machine with the same shell's block, it sets a list of
// variables drawn from the input in one walk (env_set_all) and compares
// the entries with those of env_set calls made one at a time.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "environment/env_store.h"
#include "floor/dos_services.h"
#include "tests/fake/env_reference.h"
#include "tests/fake/fake_machine.h"
#include "tests/fake/fake_state.h"
#include "tests/emu/emulator.h"
#include "tests/fuzz/fuzz_input.h"

// One counter per offset of a basic block in the program's segment.
__attribute__((section("__libfuzzer_extra_counters"))) unsigned char zolv_blocks[0x10000];
// The blocks any run of this process reached, for the summary at exit.
unsigned char zolv_reached[0x10000];

__attribute__((destructor)) static void print_blocks_reached()
{
    unsigned count = 0;
    for (unsigned char r : zolv_reached)
        count += r;
    fprintf(stderr, "ZOLV.COM: %u basic blocks reached\n", count);
}

namespace {

using Entries = std::vector<std::string>;

const u8 Guard = 0xA5;

std::vector<u8> before;           // memory after set-up, before the run
std::vector<bool> written;        // addresses the run wrote, allowed
std::set<u32> headers;            // linear addresses of header paragraphs
std::string run_tail;             // the tail of the run under way
u32 dos_stack_top;                // where DOS starts the program's stack

[[noreturn]] void fail(const std::string& why, const std::string& tail)
{
    std::string shown;
    for (unsigned char c : tail) {
        char b[8];
        snprintf(b, sizeof b, c >= 32 && c < 127 ? "%c" : "\\x%02X", c);
        shown += b;
    }
    fprintf(stderr, "\nPROPERTY FAILED: %s\n  tail: ZOLV %s\n", why.c_str(), shown.c_str());
    abort();
}

u16 word(u32 at)
{
    return (u16)(fake::memory()[at] | fake::memory()[at + 1] << 8);
}

// [start, end) of the data of every block in the chain owned by the
// program, its own prefix block excepted.
std::vector<std::pair<u32, u32>> owned_blocks()
{
    std::vector<std::pair<u32, u32>> list;
    u16 prefix = program_segment();
    u16 h = fake::ChainStart;
    for (int n = 0; n < 4096; ++n) {
        u8 type = fake::memory()[h * 16u];
        if (type != 'M' && type != 'Z')
            break;
        u16 owner = word(h * 16u + 1), paragraphs = word(h * 16u + 3);
        if (owner == prefix && h + 1 != prefix)
            list.push_back({(h + 1u) * 16, (h + 1u + paragraphs) * 16});
        if (type == 'Z')
            break;
        h = (u16)(h + paragraphs + 1);
    }
    return list;
}

void record_headers()
{
    u16 h = fake::ChainStart;
    for (int n = 0; n < 4096; ++n) {
        u8 type = fake::memory()[h * 16u];
        if (type != 'M' && type != 'Z')
            break;
        headers.insert(h * 16u);
        if (type == 'Z')
            break;
        h = (u16)(h + word(h * 16u + 3) + 1);
    }
    // The shell's blocks below the chain (DOSBox's layout).
    headers.insert((fake::shell_prefix_segment() - 1u) * 16);
    headers.insert((fake::shell_environment_segment() - 1u) * 16);
}

u32 shell_start() { return fake::shell_environment_segment() * 16u; }
u32 shell_end() { return shell_start() + word(shell_start() - 16 + 3) * 16u; }

// The INT 16h vector, which SENDKEY's KeyFeeder hooks and gives back;
// INT 23h and 24h, which it hooks until DOS puts them back at the end.
const u32 KeyboardVector = 0x16 * 4;
bool keyboard_vector(u32 at) { return at >= KeyboardVector && at < KeyboardVector + 4; }
bool hooked_vector(u32 at) { return keyboard_vector(at) || (at >= 0x23 * 4 && at < 0x25 * 4); }

// The four bytes in which the console without a driver keeps its colours
// and saved position between runs.
bool console_state(u32 at) { return at >= 0x4FC && at < 0x500; }

// What the BIOS itself changes: the text screen and the cursor.
bool bios_screen(u32 at)
{
    return (at >= fake::ScreenAddress && at < fake::ScreenAddress + fake::ScreenCells * 2) ||
           at == 0x450 || at == 0x451;
}

// Offset just past the terminator, or 0 when the block has none.
u32 terminator_end(u32 start, u32 size)
{
    u32 at = 0;
    while (at < size) {
        if (fake::memory()[start + at] == 0)
            return at + 1;
        while (at < size && fake::memory()[start + at])
            ++at;
        ++at;
    }
    return 0;
}

// DOS's own writes: new block headers are DOS's to make (and a later
// merge leaves their bytes inside a block); the only vector it may set
// for the program is INT 16h's.
void check_dos_write(u32 at, bool header)
{
    if (header) {
        headers.insert(at);
        return;
    }
    if (!hooked_vector(at)) {
        char b[64];
        snprintf(b, sizeof b, "Set Vector writes %05X, not INT 16h, 23h or 24h", at);
        fail(b, run_tail);
    }
    written[at] = true;
}

void fill_guard(u32 start, u32 end)
{
    memset(fake::memory() + start, Guard, end - start);
}

// After set-up: guards in the free room, the snapshot, the write hook.
void prepare()
{
    u32 size = shell_end() - shell_start();
    u32 used = terminator_end(shell_start(), size);
    fill_guard(shell_start() + used, shell_end());
    // What start-up gives back to DOS of the program's block. A resident
    // program's block may follow it (filled by the set-up).
    u32 block = program_segment() * 16u;
    u32 kept = block + program_paragraphs() * 16u, end = block + word(block - 16 + 3) * 16u;
    if (kept < end)
        fill_guard(kept, end);
    dos_stack_top = block + std::min<u32>(end - block, 0x10000);
    before.assign(fake::memory(), fake::memory() + fake::MemorySize);
    written.assign(fake::MemorySize, false);
    headers.clear();
    record_headers();
    fake::dos_write_hook = check_dos_write;
}

bool well_formed(u16 segment)
{
    if (segment == 0)
        return true;
    u32 start = segment * 16u;
    return terminator_end(start, word(start - 16 + 3) * 16u) != 0;
}

std::string fold(std::string s)
{
    for (char& c : s)
        if (c >= 'a' && c <= 'z')
            c = (char)(c - 32);
    return s;
}

// The arguments as DOS batch users expect them split: separators blank,
// comma, semicolon and TAB; a quote opens a text up to the same quote.
// The tail ends at its first CR, as start-up reads it.
std::vector<std::string> split(const std::string& tail)
{
    std::vector<std::string> args;
    size_t i = 0, n = std::min(tail.find('\0'), tail.find('\r'));
    if (n == std::string::npos)
        n = tail.size();
    auto separator = [](char c) { return c == ' ' || c == ',' || c == ';' || c == '\t'; };
    while (i < n) {
        if (separator(tail[i])) {
            ++i;
            continue;
        }
        std::string a;
        if (tail[i] == '"' || tail[i] == '\'') {
            char q = tail[i++];
            while (i < n && tail[i] != q)
                a += tail[i++];
            ++i;
        } else {
            while (i < n && !separator(tail[i]))
                a += tail[i++];
        }
        args.push_back(a);
    }
    return args;
}

// The names (as stored) whose entries the run may change.
std::set<std::string> may_change(const std::string& tail)
{
    std::vector<std::string> args = split(tail);
    args.resize(20);
    std::string action = fold(args[0]), option = fold(args[1]);
    if (action == "CALC")
        return {"RESULT"};
    if (action == "GETKEY")
        return {option.empty() ? "KEY" : option};
    if (action == "GETSTRING")
        return {option.empty() ? "STRING" : option};
    if (action == "CHOOSE")
        return {option.empty() ? "CHOICE" : option};
    if (action == "STATUS")
        return {"DIR", "DISK", "DISKSPACE", "DOM", "DOW", "EMMFREE", "EMMSTATUS", "FILECOUNT", "FILESIZE",
                "HOUR", "KEY", "MINUTE", "MONTH", "RESULT", "SECOND", "STRING", "YEAR"};
    return {};
}

bool named(const std::string& entry, const std::set<std::string>& names)
{
    for (const std::string& n : names)
        if (entry.compare(0, n.size() + 1, n + "=") == 0)
            return true;
    return false;
}

void check_environment(const Entries& was, const Entries& now, const std::set<std::string>& names,
                       const std::string& tail)
{
    Entries kept_was, kept_now;
    for (const std::string& e : was)
        if (!named(e, names))
            kept_was.push_back(e);
    for (const std::string& e : now)
        if (!named(e, names))
            kept_now.push_back(e);
    if (kept_was != kept_now)
        fail("an entry the action may not set changed in the shell's environment", tail);
    for (const std::string& n : names) {
        size_t count_was = 0, count_now = 0;
        for (const std::string& e : was)
            count_was += e.compare(0, n.size() + 1, n + "=") == 0;
        for (const std::string& e : now)
            count_now += e.compare(0, n.size() + 1, n + "=") == 0;
        if (count_now > (count_was ? count_was : 1))
            fail("more entries of " + n + " than before", tail);
    }
    // The shell may hold longer entries; the run adds none.
    std::multiset<std::string> old_entries(was.begin(), was.end());
    for (const std::string& e : now) {
        auto it = old_entries.find(e);
        if (it != old_entries.end())
            old_entries.erase(it);
        else if (e.size() > 127)
            fail("an added entry of more than 127 characters: " + e, tail);
    }
}

// Up to 17 variables of different names: STATUS's and the shell's own
// names, picked by the arguments, each taking the next argument (empty
// at the end, which removes) as its value.
fake::Variables variables_from(const fuzz::Input& in)
{
    std::vector<std::string> pool = {"dir",    "disk",   "diskspace", "dom",    "dow",
                                     "emmfree", "emmstatus", "filecount", "filesize", "hour", "key",
                                     "minute", "month",  "result",    "second", "string", "year"};
    for (const std::string& e : in.setup.shell_environment)
        pool.push_back(e.substr(0, e.find('=')));
    std::vector<std::string> args = split(in.setup.tail);
    fake::Variables list;
    std::set<std::string> names;
    for (size_t i = 0; i < args.size() && list.size() < EnvSetLimit; ++i) {
        size_t pick = (args[i].empty() ? 0 : (unsigned char)args[i][0]) + i;
        const std::string& name = pool[pick % pool.size()];
        if (names.insert(fold(name)).second)
            list.push_back({name, i + 1 < args.size() ? args[i + 1] : ""});
    }
    return list;
}

void check_single_walk(const fuzz::Input& in)
{
    fake::Variables list = variables_from(in);
    fake::install(in.setup);
    // The natively compiled store finds the shell's block afresh.
    MasterEnvironment = MasterEnvironmentRecord{};
    OwnEnvironment = 0;
    std::vector<EnvVariable> variables;
    std::vector<std::string> stored;   // env_set_all takes names as stored
    for (const auto& variable : list)
        stored.push_back(fold(variable.first));
    for (size_t i = 0; i < list.size(); ++i)
        variables.push_back(EnvVariable{stored[i].c_str(), list[i].second.c_str()});
    env_set_all(variables.data(), (u16)variables.size());
    Entries one_by_one = fake::env_set_one_by_one(in.setup.shell_environment,
                                                  in.setup.shell_environment_size, list);
    if (fake::entries(fake::shell_environment_segment()) != one_by_one)
        fail("one walk for " + std::to_string(list.size()) +
                 " variables ends unlike env_set one by one",
             in.setup.tail);
}

// Where the program may write: see the top of this file.
bool may_write(u32 at)
{
    u32 prefix = program_segment() * 16u;
    if (at >= prefix && at < prefix + program_paragraphs() * 16u)
        return true;
    // The few bytes the entry code pushes before it has its own stack.
    if (at >= dos_stack_top - 16 && at < dos_stack_top)
        return true;
    if ((at >= shell_start() && at < shell_end()) || console_state(at) || hooked_vector(at))
        return true;
    for (const auto& [start, end] : owned_blocks())
        if (at >= start && at < end)
            return true;
    u16 child = fake::machine().child_block;
    if (child && at >= child * 16u && at < (child + fake::ChildBlockParagraphs) * 16u)
        return true;
    u32 scratch = fake::ScratchStack.segment * 16u;
    bool ticks = at >= 0x46C && at < 0x471;
    bool current = at >= fake::SwappableDataSegment * 16u + 0x10 &&
                   at < fake::SwappableDataSegment * 16u + 0x12;
    return ticks || current || (at >= scratch && at < scratch + fake::ScratchStack.offset);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size)
{
    emu::coverage = zolv_blocks;
    emu::coverage_size = sizeof zolv_blocks;
    emu::reached = zolv_reached;
    fuzz::Input in = fuzz::decode(data, size);
    const std::string& tail = in.setup.tail;
    run_tail = tail;
    Entries shell_was = in.setup.shell_environment;

    fake::Result r = fake::run(in.setup, prepare, false);
    fake::dos_write_hook = nullptr;

    if (!r.failure.empty())
        fail(r.failure, tail);
    // CHOOSE's exit code is the chosen key's place among its keys;
    // SENDKEY's is 255 when no program was started (the fuzz's children
    // end with 0).
    std::vector<std::string> args = split(tail);
    args.resize(20);
    size_t most = fold(args[0]) == "CHOOSE" ? args[2].size() : 0;
    bool not_started = r.exit_code == 255 && fold(args[0]) == "SENDKEY";
    if (r.exit_code < 0 || ((size_t)r.exit_code > most && !not_started))
        fail("exit code " + std::to_string(r.exit_code), tail);
    u16 given = in.setup.program_block_paragraphs, kept = program_paragraphs();
    if (given && given < kept &&
        r.output != "ZOLV needs " + std::to_string((kept + 63) / 64) + " KB of free memory.\r\n")
        fail("a block too small for the program, and not the one line: " + r.output, tail);
    if (!r.shell_environment_well_formed)
        fail("the shell's environment is not well formed", tail);
    if (!well_formed(r.own_environment_segment))
        fail("the program's own environment is not well formed", tail);

    // The keyboard vector as it was, or into a block still in use (a
    // core kept resident under a resident child); never into free memory.
    if (memcmp(fake::memory() + KeyboardVector, before.data() + KeyboardVector, 4) != 0 &&
        !r.keyboard_vector_allocated)
        fail("the INT 16h vector leads into free memory", tail);
    if (!r.vectors_23_24_as_before)
        fail("INT 23h or 24h was not given back", tail);
    if (r.termination == fake::Termination::Resident && !r.keyboard_vector_allocated &&
        !r.child_stayed_resident)
        fail("the core stayed resident though nothing chains through it", tail);
    if (!r.child_found_vectors_valid)
        fail("a vector a resident child found leads into free memory", tail);

    std::set<u32> headers_after = headers;
    headers.clear();
    record_headers();
    headers_after.insert(headers.begin(), headers.end());
    const u8* now = fake::memory();
    for (u32 page = 0; page < fake::MemorySize; page += 4096) {
        if (memcmp(now + page, before.data() + page, 4096) == 0)
            continue;
        for (u32 at = page; at < page + 4096; ++at) {
            if (now[at] == before[at] || written[at] || may_write(at))
                continue;
            if (headers_after.count(at & ~15u) || bios_screen(at))
                continue;
            char b[80];
            snprintf(b, sizeof b, "byte %05X changed from %02X to %02X, outside what it may change",
                     at, before[at], now[at]);
            fail(b, tail);
        }
    }

    check_environment(shell_was, r.shell_environment, may_change(tail), tail);
    // SENDKEY gives its own copy back before the load (the prefix then
    // names none).
    bool given_back = r.own_environment_segment == 0 && fake::machine().load_requests != 0;
    if (!given_back &&
        r.own_environment != (in.setup.no_own_environment ? Entries{}
                              : in.setup.own_environment_from_shell ? shell_was
                                                                    : in.setup.own_environment))
        fail("the program's own environment changed", tail);
    check_single_walk(in);
    return 0;
}
