#include "status/disk_queries.h"

#include "frame/dos_services.h"
#include "status/file_search.h"
#include "text/text_ops.h"

u32 disk_free_bytes(const char* name)
{
    u8 drive = 0;   // the current drive
    char letter = fold_letter(name[0]);
    if (letter >= 'A' && letter <= 'Z' && name[1] == ':' && name[2] == 0)
        drive = (u8)(letter - 'A' + 1);
    DiskFree free = dos_disk_free(drive);
    u32 bytes = 0;
    if (free.sectors_per_cluster != 0xFFFF)
        bytes = (u32)free.sectors_per_cluster * free.bytes_per_sector *
                free.free_clusters;
    return bytes;
}

u32 files_total_size(const char* pattern)
{
    u32 total = 0;
    for (bool found = find_first(pattern); found; found = find_next())
        total += FoundFile::size();
    return total;
}
