#include "frame/startup.h"

#include "environment/dos_memory.h"
#include "environment/env_store.h"
#include "floor/dos_services.h"
#include "frame/arguments.h"
#include "status/file_search.h"

// Keeps the prefix, the image, the bss, the stack and 512 bytes above it,
// so that DOS can lend the rest to a child or a moved environment. The
// entry code has checked that the block holds that much; should DOS still
// refuse, the run ends as it does there.
static void memory_setup()
{
    u16 prefix = program_segment();
    if (!dos_resize(prefix, program_paragraphs()))
        memory_short();
    OwnEnvironment = ProgramPrefix{prefix}.environment();
    dos_set_dta(&DiskTransferArea);
}

extern "C" void zolv_main()
{
    split_command_tail();
    memory_setup();
    dispatch();
    program_exit(0);
}
