// Free space of a drive and the total size of matching files, as text.
#ifndef ZOLV_STATUS_DISK_QUERIES_H
#define ZOLV_STATUS_DISK_QUERIES_H

#include "frame/types.h"

// `text` names a drive: exactly a letter and a colon, anything else is
// the current drive. It receives the free bytes in unsigned decimal, 0
// for a drive that does not exist.
void disk_free_bytes(TextVar& text);

// `text` holds a search pattern; it receives the total size of every
// file the search finds, in unsigned decimal (wrapping at 2^32).
void files_total_size(TextVar& text);

#endif
