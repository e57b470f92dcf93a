// Free space of a drive and the total size of matching files.
#ifndef ZOLV_STATUS_DISK_QUERIES_H
#define ZOLV_STATUS_DISK_QUERIES_H

#include "floor/types.h"

// The free bytes of the drive `name` names: exactly a letter and a colon,
// anything else is the current drive; 0 for a drive that does not exist.
u32 disk_free_bytes(const char* name);

// The total size of every file the search for `pattern` finds, wrapping
// at 2^32, or with `count` their number.
u32 files_total(const char* pattern, bool count);

#endif
