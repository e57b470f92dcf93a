#include "status/disk_queries.h"

#include "floor/dos_services.h"
#include "status/file_search.h"

u32 disk_free_bytes(const char* name)
{
    // 1 for A to 26 for Z; 0, the current drive, for anything else.
    // Setting bit 5 turns a capital into its small letter and keeps small
    // letters; no other byte becomes one.
    u8 drive = (u8)((name[0] | 0x20) - 'a' + 1);
    if (drive > 26 || name[1] != ':' || name[2] != 0)
        drive = 0;
    DiskFree free = dos_disk_free(drive);
    u32 bytes = 0;
    if (free.sectors_per_cluster != 0xFFFF)
        bytes = (u32)free.sectors_per_cluster * free.bytes_per_sector *
                free.free_clusters;
    return bytes;
}

u32 files_total(const char* pattern, bool count)
{
    u32 total = 0;
    if (find_first(pattern))
        do
            total += count ? 1 : FoundFile::size();
        while (find_next());
    return total;
}
