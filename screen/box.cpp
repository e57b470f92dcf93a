// BOX top left rows columns type: a frame of code page 437 line
// characters whose top-left corner is at (top, left) and whose bottom
// and right edges lie on row top + rows and in column left + columns.
// The cells inside are left as they are.
#include "frame/actions.h"
#include "frame/arguments.h"
#include "frame/startup.h"
#include "screen/writer.h"
#include "text/decimal.h"
#include "text/text_ops.h"

// The six characters of one frame type, each as its decimal code.
enum FramePart { TopLeft, BottomLeft, BottomRight, TopRight, Horizontal, Vertical };

struct FrameType {
    char name[2];
    char codes[6][4];
};

static const FrameType FrameTypeTable[] = {
    {"1", {"218", "192", "217", "191", "196", "179"}},  // single
    {"2", {"201", "200", "188", "187", "205", "186"}},  // double
    {"3", {"214", "211", "189", "183", "196", "186"}},  // double sides
    {"4", {"213", "212", "190", "184", "205", "179"}},  // double edges
};

static const char OutOfRange[] =
    "Your values are out of range.\n\r"
    "The biggest box I can draw is\n\r"
    "80 columns across by 25 lines down.\n\r";

// One frame character: "\\" and its code, resolved by the writer.
static void frame_char(const FrameType* frame, u16 part)
{
    text_copy("\\\\", ScratchText);
    text_append(frame->codes[part], ScratchText);
    write_text(ScratchText.c);
}

void action_box()
{
    u32 option[4];
    for (u32& value : option) {
        arg_shift();
        value = (u32)number_from_text(arg(1));
    }
    arg_shift();
    const u32 top = option[0], left = option[1];
    const u32 rows = option[2], columns = option[3];
    // The limits are passed as num_gt decides: by the wrapped difference.
    if (wrapped_difference(top + rows, 25) > 0 || wrapped_difference(left + columns, 80) > 0) {
        write_text(OutOfRange);
        return;
    }
    const FrameType* frame = FrameTypeTable;
    while (!text_equal_nocase(arg(1), frame->name))
        if (++frame == FrameTypeTable + 4) {
            show_usage();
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
    const u32 first_side = rows > 24 ? rows - 23 : 1;
    const u32 line_length = columns > 79 ? 78 : columns - 1;
    // Row by row: the top edge, the two sides of each inner row (the
    // left one first), the bottom edge. Within an edge each character
    // moves the cursor on by itself.
    for (u32 row = 0;; ++row) {
        if (row == 1 && first_side > 1)
            row = first_side < rows ? first_side : rows;
        place_cursor_at((s32)(top + row), (s32)left);
        bool inner = row != 0 && row != rows;
        u16 bottom = row != 0;
        frame_char(frame, inner ? Vertical : TopLeft + bottom);
        if (inner)
            place_cursor_at((s32)(top + row), (s32)(left + columns));
        else
            for (u32 i = 0; i < line_length; ++i)
                frame_char(frame, Horizontal);
        frame_char(frame, inner ? Vertical : TopRight - bottom);
        if (!inner && bottom)
            break;
    }
}
