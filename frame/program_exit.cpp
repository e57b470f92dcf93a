#include "floor/dos_services.h"
#include "frame/action.h"
#include "screen/output.h"

void program_exit(u8 code)
{
    output_flush();
    dos_terminate(code);
}
