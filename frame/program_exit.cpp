#include "frame/dos_services.h"
#include "frame/startup.h"
#include "launch/key_feeder.h"
#include "screen/output.h"

void program_exit()
{
    output_flush();
    feeder_remove();
    dos_terminate(0);
}
