#include "tests/fuzz/fuzz_input.h"

#include <algorithm>

namespace fuzz {

const char* const ActionNames[11] = {"box",  "calc",   "color",   "getkey", "getstring", "hold",
                                     "locate", "say", "sendkey", "status", "choose"};

std::string tail_from(const std::string& part)
{
    static const char* const Marks[] = {" ",     "\"",     "'",        ",",       ";",
                                        "\t",    "\\",    "\\#",      "\\\\",   "\\13",
                                        "\\300", "\\15104", "\\65536", " prog ", " C:\\P\\",
                                        " A.BAT "};
    std::string tail;
    for (unsigned char c : part) {
        if (c >= 0xF0 && c <= 0xFA)
            tail += std::string(ActionNames[c - 0xF0]) + " ";
        else if (c >= 0xE0 && c < 0xE0 + sizeof Marks / sizeof *Marks)
            tail += Marks[c - 0xE0];
        else if (c == 0xFE)
            tail += '\xFF';
        else
            tail += (char)c;
    }
    return tail.substr(0, 126);
}

static std::vector<std::string> split_lines(const std::string& part)
{
    std::vector<std::string> lines;
    std::string line;
    for (char c : part) {
        if (c == '\n') {
            lines.push_back(line);
            line.clear();
        } else if (c != 0) {   // a NUL would end the entry
            line += c;
        }
    }
    // The last line needs no LF. An empty part, or one that ends in LF, therefore yields an empty
    // string, which the callers skip.
    lines.push_back(line);
    return lines;
}

static size_t bytes_of(const std::vector<std::string>& entries)
{
    // Each entry also costs its closing NUL, so {"A=1"} takes 3 + 1 + 1 = 5 bytes and an empty
    // list takes 1.
    size_t n = 1;   // the terminator
    for (const std::string& e : entries)
        n += e.size() + 1;
    return n;
}

// Adds entries FAA=xxx... until the terminator stands at `end`.
static void fill_to(std::vector<std::string>& entries, size_t end)
{
    // Without the terminator's own byte, this is the offset at which the terminator now stands.
    size_t used = bytes_of(entries) - 1;
    if (used >= end)
        return;
    size_t rest = end - used;
    // The shortest filler is FAA=x and its NUL, 6 bytes. A smaller gap is closed by lengthening
    // the last entry, whose NUL is already counted; with no entries the gap stays.
    if (rest < 6) {   // too short for an entry of its own
        if (!entries.empty())
            entries.back() += std::string(rest, 'x');
        return;
    }
    for (unsigned k = 0; rest > 0; ++k) {
        size_t take = rest < 100 ? rest : 100;
        // Never leave 1 to 5 bytes, which no entry could fill: with 103 left, taking 100 would
        // leave 3, so 94 are taken and 9 remain.
        if (rest - take > 0 && rest - take < 6)
            take -= 6;
        std::string name = std::string("F") + (char)('A' + k % 26) + (char)('A' + k / 26 % 26) + "=";
        entries.push_back(name + std::string(take - 1 - name.size(), 'x'));
        rest -= take;
    }
}

Input decode(const unsigned char* data, size_t size)
{
    std::vector<std::string> parts;
    std::vector<bool> given;
    std::string part;
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == PartEnd) {
            parts.push_back(part);
            part.clear();
        } else {
            part += (char)data[i];
        }
    }
    parts.push_back(part);
    parts.resize(PartCount);
    given.assign(PartCount, false);
    for (size_t i = 0, n = 0; i <= size && n < PartCount; ++i)
        if (i == size || data[i] == PartEnd)
            given[n++] = true;

    Input in;
    fake::Setup& s = in.setup;
    const std::string& settings = parts[0];
    auto setting = [&](size_t i) -> unsigned char {
        return i < settings.size() ? (unsigned char)settings[i] : 0;
    };
    unsigned char flags = setting(0);
    s.layout = (flags & 3) == 1   ? fake::ShellLayout::BelowChain
               : (flags & 3) == 2 ? fake::ShellLayout::FourthBlock
                                  : fake::ShellLayout::SecondBlock;
    in.fill = (Fill)((flags >> 2 & 7) % 7);
    s.no_own_environment = flags & 0x20;
    s.shell_environment_field_zero = flags & 0x40;
    s.ems_present = flags & 0x80;
    if (settings.size() > 1) {
        unsigned char b = setting(1);
        s.shell_environment_size = b == 0xFF ? 32752 : (u16)((b + 1) * 16);
    }
    s.ems_status = setting(2) & 1;
    s.ems_free_pages = (u16)(setting(2) * 37);
    // A second or more per reading: a long wait takes few emulated loops.
    s.clock_step_hundredths = (u16)(100 + setting(4) * 100);
    unsigned char programs = setting(6);
    // The program's block: 0 all memory; under 80h that many 128ths of
    // what start-up keeps (at least the image, or DOS would not load it),
    // from 80h what it keeps
    // and (b - 80h) paragraphs more, with a resident block above it.
    unsigned char block = setting(7);
    u16 kept = program_paragraphs();
    if (block)
        s.program_block_paragraphs =
            block < 0x80 ? (u16)std::max<unsigned>(fake::image_paragraphs(), kept * block / 0x80)
                         : (u16)(kept + block - 0x80);
    const fake::Output outputs[4] = {fake::Output::File, fake::Output::Console, fake::Output::Nul,
                                     fake::Output::Console};
    const fake::Driver drivers[4] = {fake::Driver::None, fake::Driver::Answering,
                                     fake::Driver::Silent, fake::Driver::None};
    s.output = outputs[setting(8) & 3];
    s.driver = drivers[setting(8) >> 2 & 3];
    const fake::Input inputs[4] = {fake::Input::Console, fake::Input::File, fake::Input::Nul,
                                   fake::Input::Console};
    s.input = inputs[setting(8) >> 4 & 3];

    s.tail = tail_from(parts[1]);
    if (setting(12)) {
        // A length byte that disagrees with the CR, or no CR at all; the
        // text ZOLV is to read is what precedes the first CR, at most 126
        // characters.
        std::string text = s.tail + (setting(13) & 1 ? "" : "\r");
        while (text.size() < 127)
            text += s.tail.empty() ? std::string("x") : s.tail;
        text.resize(127);
        s.prefix_tail = std::string(1, (char)setting(12)) + text;
        s.tail = text.substr(0, std::min<size_t>(text.find('\r'), 126));
    }

    std::vector<std::string> entries;
    std::string path = given[3] ? parts[3] : "C:\\DOS";
    std::string comspec = given[4] ? parts[4] : "C:\\COMMAND.COM";
    if (!given[4] || !comspec.empty())
        entries.push_back("COMSPEC=" + comspec);
    if (!given[3] || !path.empty())
        entries.push_back("PATH=" + path);
    if (given[2] && !parts[2].empty())
        for (const std::string& e : split_lines(parts[2]))
            if (!e.empty())
                entries.push_back(e);
    for (std::string& e : entries) {
        if (in.fill == LowerCase)
            for (char& c : e) {
                if (c == '=')
                    break;
                if (c >= 'A' && c <= 'Z')
                    c = (char)(c + 32);
            }
        if (in.fill == VeryLong && e.size() < 127)
            e += std::string(127 - e.size(), 'x');
        for (char& c : e)
            if (c == 0)
                c = 1;
    }
    if (in.fill == Empty)
        entries.clear();
    size_t room = s.shell_environment_size;
    while (!entries.empty() && bytes_of(entries) > room)
        entries.pop_back();
    size_t spare = in.fill == Full       ? 1
                   : in.fill == OneShort   ? 2
                   : in.fill == NearlyFull ? 3 + setting(3) % 16
                                           : room;
    if (spare < room)
        fill_to(entries, room - spare);
    while (!entries.empty() && bytes_of(entries) > room)
        entries.pop_back();
    s.shell_environment = entries;

    s.keys = parts[5];
    s.child_hooks_keyboard = programs & 4;
    s.child_stays_resident = programs & 8;
    s.stale_keyboard_vector = programs & 16;
    // Without the area a critical error in ZOLV's own load cannot be told
    // from the child's (DOS before 3.1): the system's prompt answers it,
    // and Abort would end ZOLV hooked. Left out.
    s.no_swappable_data_area = (programs & 32) && setting(9) % 3 != 1;
    s.dead_feeder_below = programs & 64;
    s.fault = (fake::Fault)(setting(9) % 3);
    s.fault_at = setting(10);
    s.system_answer = (fake::Answer)(setting(11) & 3);
    s.fail_allowed = !(setting(11) & 4);
    s.break_on = setting(11) & 8;
    if (programs & 1)   // what the launcher runs of COMSPEC: up to a switch
        s.runnable.push_back(comspec.substr(0, comspec.find_first_of(" /")));
    if (given[6])
        for (std::string line : split_lines(parts[6])) {
            if (!line.empty() && line[0] == '*') {   // a program that runs
                s.runnable.push_back(line.substr(1));
                continue;
            }
            if (line.size() > 2 && line[0] == '!') {   // one that fails to load
                static const u8 Errors[10] = {11, 2, 2, 3, 4, 5, 5, 8, 8, 3};
                s.load_errors.push_back({line.substr(2), Errors[(u8)line[1] % 10]});
                continue;
            }
            if (line.size() == 2 && line[0] == '?') {
                s.not_ready_drives.push_back(line[1]);
                continue;
            }
            if (line.size() > 1 && line[0] == '@') {
                s.files.push_back({line.substr(1), 0, 0x40});
                continue;
            }
            if (line.empty())
                continue;
            if (programs & 2)   // every file runs
                s.runnable.push_back(line);
            fake::FileSpec f;
            f.path = line;
            f.size = (unsigned)line.size() * 1000 + 7;
            if (line.back() == '\\') {
                f.path.pop_back();
                f.attributes = 0x10;
                f.size = 0;
            }
            s.files.push_back(f);
        }
    // The child's INT 16h calls: mostly the four functions the KeyFeeder
    // answers, now and then any other.
    static const unsigned char Served[4] = {0x00, 0x01, 0x10, 0x11};
    for (unsigned char c : parts[7])
        s.child_keyboard.push_back(c < 0xC0 ? Served[c & 3] : (unsigned char)(c - 0xC0));
    return in;
}

}  // namespace fuzz
