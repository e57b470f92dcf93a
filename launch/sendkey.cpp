// SENDKEY keys program [arguments]: runs the program with the keys
// answered from the key text, then the real keyboard again.
#include "frame/actions.h"
#include "frame/arguments.h"
#include "frame/startup.h"
#include "launch/key_feeder.h"
#include "launch/program_launcher.h"

namespace {

// The length byte the launcher writes, then the tail text and its CR.
char CommandTail[128];

}  // namespace

void action_sendkey()
{
    const char* keys = arg(2);
    const char* program = arg(3);
    if (!*keys || !*program) {
        show_usage();
        return;
    }
    feeder_install(keys);

    // A blank, then arguments 4 to 9 each followed by a blank. They come
    // from ZOLV's own tail of at most 126 characters, so they always fit.
    char* p = CommandTail + 1;
    *p++ = ' ';
    for (u16 n = 4; n <= 9; ++n) {
        for (const char* a = arg(n); *a && p < CommandTail + 126; )
            *p++ = *a++;
        if (p < CommandTail + 126)
            *p++ = ' ';
    }
    *p = '\r';
    run_program(program, CommandTail + 1);
}
