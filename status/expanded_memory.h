// The expanded-memory manager behind INT 67h.
#ifndef ZOLV_STATUS_EXPANDED_MEMORY_H
#define ZOLV_STATUS_EXPANDED_MEMORY_H

#include "floor/types.h"

// 0 for a working manager, 80h when none is installed, the manager's own
// error status otherwise. The manager is called only when its device
// name stands behind the INT 67h vector.
u8 ems_status();

// The unallocated expanded memory in bytes, or 0 when the manager or its
// page count reports an error.
u32 ems_free_bytes();

#endif
