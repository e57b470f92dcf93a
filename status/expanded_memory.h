// The expanded-memory manager behind INT 67h.
#ifndef ZOLV_STATUS_EXPANDED_MEMORY_H
#define ZOLV_STATUS_EXPANDED_MEMORY_H

#include "frame/types.h"

// StatusWord := 0 for a working manager, 80h when none is installed, the
// manager's own error status otherwise. The manager is called only when
// its device name stands behind the INT 67h vector.
void ems_status();

// `text` receives the unallocated expanded memory in bytes, or 0; the
// StatusWord holds the status of the last call made.
void ems_free_bytes(TextVar& text);

#endif
