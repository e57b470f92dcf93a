#include "frame/dos_services.h"
#include "frame/startup.h"
#include "launch/key_feeder.h"

void program_exit()
{
    feeder_remove();
    dos_terminate(0);
}
