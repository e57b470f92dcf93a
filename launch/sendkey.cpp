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

    // A blank, then arguments 4 to 9 each followed by a blank. They are
    // parts of ZOLV's own tail of at most 126 characters, which also holds
    // SENDKEY, the keys, the program and a separator before each of them,
    // so the text stays below 123 characters and always fits.
    char* p = CommandTail + 1;
    *p++ = ' ';
    for (u16 n = 4; n <= 9; ++n) {
        for (const char* a = arg(n); *a;)
            *p++ = *a++;
        *p++ = ' ';
    }
    *p = '\r';
    run_program(program, CommandTail + 1);
}
