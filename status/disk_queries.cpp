#include "status/disk_queries.h"

#include "frame/dos_services.h"
#include "status/file_search.h"
#include "text/decimal.h"
#include "text/text_ops.h"

void disk_free_bytes(TextVar& text)
{
    u8 drive = 0;   // the current drive
    char letter = fold_letter(text.c[0]);
    if (letter >= 'A' && letter <= 'Z' && text.c[1] == ':' && text.c[2] == 0)
        drive = (u8)(letter - 'A' + 1);
    DiskFree free = dos_disk_free(drive);
    u32 bytes = 0;
    if (free.sectors_per_cluster != 0xFFFF)
        bytes = (u32)free.sectors_per_cluster * free.bytes_per_sector *
                free.free_clusters;
    unsigned_to_text(bytes, text.c);
}

void files_total_size(TextVar& text)
{
    u32 total = 0;
    for (bool found = find_first(text.c); found; found = find_next())
        total += FoundFile::size();
    unsigned_to_text(total, text.c);
}
