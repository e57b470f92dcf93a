#include "floor/dos_services.h"

FoundEntry DiskTransferArea;
