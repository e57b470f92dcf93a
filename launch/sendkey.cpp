// SENDKEY keys program [arguments]: runs the program with the keys
// answered from the key text, then the real keyboard again.
#include "frame/action.h"
#include "launch/key_feeder.h"
#include "launch/program_launcher.h"
#include "text/text_ops.h"
#include "screen/output.h"

namespace {

// Prepared here, then copied into place by core_launch.
ResidentCore Core;
PrefixArea Area;

}  // namespace

void action_sendkey()
{
    const char* keys = arg(2);
    const char* program = arg(3);
    if (!*keys || !*program) {
        show_usage("SENDKEY", EmptyText, *keys ? "a program" : "keys");
        return;
    }

    // A blank, then arguments 4 to 9 each followed by a blank. They are
    // parts of ZOLV's own tail of at most 126 characters, which also holds
    // SENDKEY, the keys, the program and a separator before each of them,
    // so the text stays below 123 characters and always fits.
    char* p = Area.tail.text;
    *p++ = ' ';
    for (u16 n = 4; n <= 9; ++n) {
        p = append_text(p, arg(n));
        *p++ = ' ';
    }
    *p = '\r';
    if (!prepare_program(program, Core, Area))
        return;   // a drive, or no command processor to run
    feeder_prepare(keys, Core);
    output_flush();   // the buffer goes back to DOS with the shrink
    // The arguments in the prefix are read for the last time above.
    core_launch(&Core, &Area);
}
