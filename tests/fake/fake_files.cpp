// Drives, directories and the file search of the fake machine.
#include <cstdio>
#include <cstring>
#include <strings.h>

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
    for (const FileSpec& f : setup.files) {
        if (m.file_count == FileLimit)
            break;
        FileState& s = m.files[m.file_count++];
        snprintf(s.path, sizeof s.path, "%s", f.path.c_str());
        s.size = f.size;
        s.attributes = f.attributes;
    }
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

// Not simulated yet: no search finds anything.
bool dos_find_first(const char*, u16)
{
    return false;
}

bool dos_find_next()
{
    return false;
}
