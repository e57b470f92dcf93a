#include "frame/dos_services.h"
#include "frame/startup.h"

void program_exit()
{
    dos_terminate(0);
}
