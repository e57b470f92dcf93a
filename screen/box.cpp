// BOX top left rows columns type: a frame of code page 437 line
// characters whose top-left corner is at (top, left) and whose bottom
// and right edges lie on row top + rows and in column left + columns.
// The cells inside are left as they are.
#include "frame/action.h"
#include "screen/output.h"
#include "screen/writer.h"
#include "text/decimal.h"
#include "text/text_ops.h"

// The six line characters of frame types 1 to 4, in code page 437.
enum FramePart { TopLeft, BottomLeft, BottomRight, TopRight, Horizontal, Vertical };

static const u8 FrameCodes[4][6] = {
    {0xDA, 0xC0, 0xD9, 0xBF, 0xC4, 0xB3},  // single
    {0xC9, 0xC8, 0xBC, 0xBB, 0xCD, 0xBA},  // double
    {0xD6, 0xD3, 0xBD, 0xB7, 0xC4, 0xBA},  // double sides
    {0xD5, 0xD4, 0xBE, 0xB8, 0xCD, 0xB3},  // double edges
};

// One line character at (row, column).
static void mark(s32 row, s32 column, u8 code)
{
    place_cursor_at(row, column);
    output_byte(code);
}

// One horizontal edge from (row, column): `count` bytes of `line`, which
// holds a corner, the line characters and a corner.
static void edge(s32 row, s32 column, const u8* line, u16 count)
{
    place_cursor_at(row, column);
    output_bytes(line, count);
}

static constexpr char OutOfRange[] =
    "Your values are out of range.\n\r"
    "The biggest box I can draw is\n\r"
    "80 columns across by 25 lines down.\n\r";
static_assert(is_plain_text(OutOfRange), "no escape in the report");

void action_box()
{
    // Slot 1 holds the action's name, slots 2 to 6 the options.
    const u32 top = (u32)number_from_text(arg(2));
    const u32 left = (u32)number_from_text(arg(3));
    const u32 rows = (u32)number_from_text(arg(4));
    const u32 columns = (u32)number_from_text(arg(5));
    const u32 bottom = top + rows, right = left + columns;
    // The limits are passed as num_gt decides: by the wrapped difference.
    if (wrapped_difference(bottom, 25) > 0 || wrapped_difference(right, 80) > 0) {
        write_plain(OutOfRange);
        return;
    }
    // The type is one digit, 1 to 4, alone.
    const char* type = arg(6);
    const u8 type_index = (u8)(type[0] - '1');
    if (type_index >= 4 || type[1]) {
        show_usage(BoxNeedsType, type);
        return;
    }
    // An edge distance of 0 or less describes no frame: nothing is
    // drawn, so nothing lands outside the rows and columns given.
    if ((s32)rows < 1 || (s32)columns < 1)
        return;
    // A 25 x 80 screen shows at most 23 side rows and 78 line characters
    // between two corners. Only a frame that starts above row 1 or left
    // of column 1 can have more; it is cut to the rows next to its bottom
    // edge and to the first characters of each edge, so that a frame such
    // as top -2000000000, rows 2000000020 is drawn at once, not in hours.
    const u16 sides = (u16)(rows > 24 ? 23 : rows - 1);
    const u16 width = (u16)(columns > 79 ? 78 : columns - 1);
    // The top edge, the two sides of each side row (the left one
    // first), the bottom edge. Within an edge each character moves the
    // cursor on by itself.
    const u8* codes = FrameCodes[type_index];
    // Both edges share the line characters (78 at most) between their
    // corners, each edge composed whole and written in one piece.
    u8 line[80];
    // The line character read once: a byte stored into the line might,
    // for all the compiler knows, change it.
    const u8 horizontal = codes[Horizontal];
    for (u32 i = 0; i < sizeof line; ++i)
        line[i] = horizontal;
    const u16 last = (u16)(width + 1);
    line[0] = codes[TopLeft];
    line[last] = codes[TopRight];
    edge((s32)top, (s32)left, line, (u16)(last + 1));
    line[0] = codes[BottomLeft];
    line[last] = codes[BottomRight];
    const u8 vertical = codes[Vertical];
    for (u32 row = bottom - sides; row != bottom; ++row) {
        mark((s32)row, (s32)left, vertical);
        mark((s32)row, (s32)right, vertical);
    }
    edge((s32)bottom, (s32)left, line, (u16)(last + 1));
}
