#include "floor/dos_services.h"
#include "frame/startup.h"
#include "screen/output.h"

void program_exit()
{
    output_flush();
    dos_terminate(0);
}
