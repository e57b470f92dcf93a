#include "floor/dos_services.h"
#include "input/keyboard.h"
#include "screen/output.h"

// DOS Buffered Keyboard Input: capacity, count typed, the characters and
// the CR that ends them.
static u8 LineBuffer[2 + TextCapacity + 1];

const char* read_line_console()
{
    // 128 places: 127 characters and the CR. A count of 0 leaves DOS no
    // earlier entry for its editing keys to offer.
    LineBuffer[0] = TextCapacity;
    LineBuffer[1] = 0;
    output_flush();   // the prompt stands before DOS's echo
    dos_buffered_input(LineBuffer);
    // DOS echoes the CR but no LF.
    output_byte('\n');
    char* line = reinterpret_cast<char*>(LineBuffer + 2);
    line[LineBuffer[1] & 0x7F] = 0;
    return line;
}
