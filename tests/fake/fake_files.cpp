// Drives, directories and the file search of the fake machine.
#include <cstdio>
#include <cstring>
#include <strings.h>

#include <string>
#include <vector>

#include "tests/fake/fake_state.h"

namespace fake {

void install_files(const Setup& setup)
{
    Machine& m = machine();
    m.current_drive = setup.current_drive;
    for (const auto& [letter, spec] : setup.drives) {
        DriveState& d = m.drives[(letter | 0x20) - 'a'];
        d.exists = spec.sectors_per_cluster != 0xFFFF;
        d.free = DiskFree{spec.sectors_per_cluster, spec.free_clusters,
                          spec.bytes_per_sector};
        snprintf(d.current_directory, sizeof d.current_directory, "%s",
                 spec.current_directory.c_str());
    }
    auto add = [&](const std::string& path, u32 size, u8 attributes) {
        if (m.file_count == FileLimit)
            return;
        FileState& s = m.files[m.file_count++];
        snprintf(s.path, sizeof s.path, "%s", path.c_str());
        s.size = size;
        s.attributes = attributes;
    };
    for (const FileSpec& f : setup.files)
        add(f.path, f.size, f.attributes);
    // Programs that run, or fail to load, are files too; a name without
    // a drive lies in the current directory.
    auto program = [&](const std::string& path) {
        if (path.size() >= 2 && path[1] == ':') {
            add(path, 1000, 0);
            return;
        }
        std::string dir = m.drives[m.current_drive].current_directory;
        add(std::string(1, (char)('A' + m.current_drive)) + ":\\" + dir +
                (dir.empty() ? "" : "\\") + path, 1000, 0);
    };
    for (const std::string& path : setup.runnable)
        program(path);
    for (const auto& [path, error] : setup.load_errors)
        program(path);
}

}  // namespace fake

using namespace fake;

u8 dos_current_drive()
{
    return machine().current_drive;
}

void dos_set_dta(void* area)
{
    machine().dta = area;
}

DiskFree dos_disk_free(u8 drive)
{
    Machine& m = machine();
    u8 index = drive == 0 ? m.current_drive : (u8)(drive - 1);
    if (index >= 26 || !m.drives[index].exists)
        return DiskFree{0xFFFF, 0, 0};
    return m.drives[index].free;
}

void dos_current_directory(char* buffer)
{
    Machine& m = machine();
    const char* d = m.drives[m.current_drive].current_directory;
    memcpy(buffer, d, strlen(d) + 1);
}

// ---- Find First and Find Next, as DOS does them ----

namespace {

enum : u8 {
    Hidden = 0x02,
    System = 0x04,
    VolumeLabel = 0x08,
    Directory = 0x10,
    Device = 0x40,
};

std::string upper(std::string s)
{
    for (char& c : s)
        if (c >= 'a' && c <= 'z')
            c = (char)(c - 32);
    return s;
}

// A name as the 11 characters of a directory entry: the base padded to
// 8, the extension to 3. In a pattern a * fills the rest of its part
// with ?, and characters after it in that part count for nothing.
std::string fcb_form(const std::string& name)
{
    size_t dot = name.find('.');
    std::string base = name.substr(0, dot);
    std::string ext = dot == std::string::npos ? "" : name.substr(dot + 1);
    auto part = [](const std::string& text, size_t width) {
        std::string out;
        for (char c : text) {
            if (out.size() == width)
                break;
            if (c == '*') {
                out.append(width - out.size(), '?');
                break;
            }
            out += c;
        }
        out.append(width - out.size(), ' ');
        return out;
    };
    return part(upper(base), 8) + part(upper(ext), 3);
}

bool matches(const char* mask, const std::string& name)
{
    std::string entry = fcb_form(name);
    for (int i = 0; i < 11; ++i)
        if (mask[i] != '?' && mask[i] != entry[(size_t)i])
            return false;
    return true;
}

// "C:\DOS\X.COM" -> directory "C:\DOS", name "X.COM".
void split_path(const std::string& path, std::string& directory, std::string& name)
{
    size_t cut = path.rfind('\\');
    directory = upper(path.substr(0, cut));
    name = path.substr(cut + 1);
}

bool directory_exists(const std::string& directory)
{
    Machine& m = machine();
    if (directory.size() == 2)
        return true;   // the root
    for (u32 i = 0; i < m.file_count; ++i) {
        std::string path = upper(m.files[i].path);
        if (path == directory && (m.files[i].attributes & Directory))
            return true;
        if (path.compare(0, directory.size() + 1, directory + "\\") == 0)
            return true;
    }
    return false;
}

// Resolves the pattern against the current drive and directory into the
// directory searched and the name part; false when the drive or the
// directory does not exist.
bool resolve(const char* pattern, std::string& directory, std::string& name)
{
    Machine& m = machine();
    std::string p = pattern;
    u8 drive = m.current_drive;
    if (p.size() >= 2 && p[1] == ':') {
        drive = (u8)((p[0] | 0x20) - 'a');
        p = p.substr(2);
    }
    if (drive >= 26 || !m.drives[drive].exists)
        return false;
    std::string full = p;
    if (p.empty() || p[0] != '\\')
        full = std::string("\\") + m.drives[drive].current_directory + "\\" + p;
    std::vector<std::string> parts;
    size_t at = 0;
    while (at <= full.size()) {
        size_t end = full.find('\\', at);
        if (end == std::string::npos)
            end = full.size();
        parts.push_back(full.substr(at, end - at));
        at = end + 1;
    }
    name = parts.back();
    parts.pop_back();
    directory = std::string(1, (char)('A' + drive)) + ":";
    std::vector<std::string> kept;
    for (const std::string& part : parts) {
        if (part.empty() || part == ".")
            continue;
        if (part == "..") {
            if (!kept.empty())
                kept.pop_back();
            continue;
        }
        kept.push_back(upper(part));
    }
    for (const std::string& part : kept)
        directory += "\\" + part;
    return directory_exists(directory);
}

// Attribute 0 finds ordinary files; hidden, system and directory bits
// in the request let those through too; the volume label only with 08h.
bool attributes_allow(u8 file, u8 requested)
{
    if (file & VolumeLabel)
        return (requested & VolumeLabel) != 0;
    return (file & (Hidden | System | Directory) & ~requested) == 0;
}

// Finds the next match from search_next on and fills the transfer area:
// attribute at 15h, time and date at 16h and 18h, size at 1Ah, name at
// 1Eh. DOS's own continuation data in the first 15h bytes is not
// simulated; whatever follows the name's NUL is left as garbage.
bool search_from_next()
{
    Machine& m = machine();
    for (; m.search_next < m.file_count; ++m.search_next) {
        const FileState& f = m.files[m.search_next];
        std::string directory, name;
        split_path(f.path, directory, name);
        if (directory != m.search_directory || !matches(m.search_mask, name) ||
            !attributes_allow(f.attributes, m.search_attributes))
            continue;
        // A device's name hides a file of the same name: DOS opens,
        // finds and loads the device.
        if (!(f.attributes & Device) && fake::names_device(f.path))
            continue;
        ++m.search_next;
        u8* dta = static_cast<u8*>(m.dta);
        dta[0x15] = f.attributes;
        memset(dta + 0x16, 0, 4);
        for (int i = 0; i < 4; ++i)
            dta[0x1A + i] = (u8)(f.size >> (8 * i));
        memset(dta + 0x1E, 0xFF, 13);
        // The name as DOS shows it: blanks dropped, a dot only before a
        // non-empty extension.
        std::string entry = fcb_form(name);
        auto trimmed = [](std::string part) {
            return part.erase(part.find_last_not_of(' ') + 1);
        };
        std::string shown = trimmed(entry.substr(0, 8));
        std::string ext = trimmed(entry.substr(8));
        if (!ext.empty())
            shown += "." + ext;
        memcpy(dta + 0x1E, shown.c_str(), shown.size() + 1);
        return true;
    }
    m.search_active = false;
    return false;
}

}  // namespace

namespace fake {

bool names_device(const char* path)
{
    std::string directory, name;
    if (!resolve(path, directory, name))
        return false;
    Machine& m = machine();
    for (u32 i = 0; i < m.file_count; ++i) {
        std::string d, n;
        split_path(m.files[i].path, d, n);
        if ((m.files[i].attributes & Device) && d == directory && upper(n) == upper(name))
            return true;
    }
    return false;
}

}  // namespace fake

bool dos_find_first(const char* pattern, u16 attributes)
{
    Machine& m = machine();
    m.search_active = false;
    if (!m.dta)
        fail("Find First with no transfer area set");
    if (m.search_count < ExecLimit)
        snprintf(m.searches[m.search_count++], PathLength, "%s", pattern);
    if (fault_point(true) == PointOutcome::Failed)
        return false;
    u8 drive = strlen(pattern) >= 2 && pattern[1] == ':' ? (u8)((pattern[0] | 0x20) - 'a')
                                                          : m.current_drive;
    if (drive < 26 && m.not_ready[drive] && critical_error() == PointOutcome::Failed)
        return false;
    std::string directory, name;
    if (!resolve(pattern, directory, name) || name.empty())
        return false;
    snprintf(m.search_directory, sizeof m.search_directory, "%s", directory.c_str());
    memcpy(m.search_mask, fcb_form(name).data(), 11);
    m.search_attributes = (u8)attributes;
    m.search_next = 0;
    m.search_active = true;
    return search_from_next();
}

bool dos_find_next()
{
    Machine& m = machine();
    if (!m.search_active)
        return false;
    return search_from_next();
}
