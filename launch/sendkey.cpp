// SENDKEY keys program [arguments]: runs the program with the keys
// answered from the key text, then the real keyboard again, and ends
// with the program's return code.
#include "frame/action.h"
#include "launch/key_feeder.h"
#include "launch/program_launcher.h"
#include "screen/writer.h"
#include "text/text_ops.h"

namespace {

// Prepared here, then copied into place by core_launch.
ResidentCore Core;
PrefixArea Area;

// The return code when no program could be started.
enum : u8 { NotStarted = 255 };

}  // namespace

void action_sendkey()
{
    const char* keys = arg(2);
    const char* program = arg(3);
    if (!*keys || !*program) {
        show_usage(*keys ? SendkeyNeedsProgram : SendkeyNeedsKeys, EmptyText);
        return;
    }
    if (const char* wrong = feeder_words(keys, Core)) {
        write_plain("ZOLV: unknown key name ");
        // The element from its brace to the closing one, or to the end.
        for (const char* p = wrong; *++p;) {
            output_byte((u8)*p);
            if (*p == '}')
                break;
        }
        write_plain("\n\r");
        program_exit(NotStarted);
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
    // The program named again, not kept across the key words (it would
    // live on the stack).
    Prepared prepared = prepare_program(arg(3), Core, Area);
    if (prepared != ProgramFound)
        program_exit(prepared == DriveSelected ? 0 : NotStarted);
    feeder_prepare(Core);
    output_flush();   // the buffer goes back to DOS with the shrink
    // The arguments in the prefix are read for the last time above.
    core_launch(&Core, &Area);
}
