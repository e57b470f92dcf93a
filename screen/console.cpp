#include "screen/console.h"

#include "frame/dos_services.h"

namespace {

// The BIOS data area: columns, last row, page on show.
enum : u16 { BiosData = 0x0040, ColumnsOffset = 0x4A, LastRowOffset = 0x84, PageOffset = 0x62 };

enum : u16 { Esc = 0x1B, PlainAttribute = 0x07, CheckSeed = 0xA5, TabWidth = 8 };

// BEL, BS, TAB, LF and CR act; every other byte, NUL and the rest of the
// control characters too, is shown as its character.
enum : u16 { ControlBytes = 1 << 7 | 1 << 8 | 1 << 9 | 1 << 10 | 1 << 13 };

// As a driver keeps ten parameters; the ones after them are read into
// one more place that nothing looks at.
enum { ParameterLimit = 10 };

enum Phase : u8 { InText, AfterEsc, InParameters };

// What lasts within a run from one call to the next: a sequence under
// way, its parameters each modulo 256 as drivers keep them.
struct Sequence {
    Phase phase;
    u8 last;                            // index of the parameter being read
    u8 parameter[ParameterLimit + 1];
};
Sequence sequence;

enum Route : u8 { Undecided, ToDos, ToBios };
Route route;

// As the four bytes at LastingOffset hold it.
struct LastingState {
    u8 attribute;
    CellPosition saved;
    u8 check;
};

u8 check_of(const LastingState& s)
{
    return (u8)(s.attribute ^ s.saved.row ^ s.saved.column ^ CheckSeed);
}

// The screen as the call under way sees it: rows and columns from 0.
struct Screen {
    u8 page;
    CellPosition last;                  // the bottom-right cell
    CellPosition at;                    // the cursor
    LastingState lasting;
};
Screen s;

void new_line()
{
    if (s.at.row == s.last.row)
        bios_scroll_up(1, s.lasting.attribute, s.last);
    else
        ++s.at.row;
}

// `count` copies of one character from the cursor on, within the row.
__attribute__((noinline)) void put(u8 character, u16 count)
{
    bios_set_cursor(s.page, s.at);
    bios_write_cells(s.page, character, s.lasting.attribute, count);
    u16 column = (u16)(s.at.column + count);
    if (column > s.last.column) {
        column = 0;
        new_line();
    }
    s.at.column = (u8)column;
}

void control(u8 c)
{
    if (c == 7) {
        bios_beep();
    } else if (c == 8) {
        if (s.at.column)
            --s.at.column;
    } else if (c == 9) {
        do
            put(' ', 1);
        while (s.at.column % TabWidth);
    } else if (c == 10) {
        new_line();
    } else {
        s.at.column = 0;
    }
}

// The colour codes of ANSI (red, green, blue in bits 0 to 2) in the
// order of the display's attribute bits (blue, green, red).
const u8 DisplayColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};

u16 rendition(u16 attribute, u16 code)
{
    // 30 to 37 set the foreground, 40 to 47 the background.
    const u16 group = code / 10, colour = code % 10;
    if (colour < 8 && (group == 3 || group == 4)) {
        const u16 shift = group == 4 ? 4 : 0;
        return (attribute & ~(7 << shift)) | DisplayColour[colour] << shift;
    }
    if (code == 0)
        return PlainAttribute;
    if (code == 7)
        return 0x70;
    if (code == 1)
        return attribute | 0x08;
    if (code == 5)
        return attribute | 0x80;
    // 4 (underline) and 8 (concealed) show nothing on a colour text
    // screen, as with DOSBox's driver; other codes mean nothing.
    return attribute;
}

void perform(u8 final_byte)
{
    const u8* p = sequence.parameter;
    // Row and column side by side, as CellPosition holds them.
    u8* at = &s.at.row;
    const u8* last = &s.last.row;
    if (final_byte == 'H' || final_byte == 'f') {
        // Rows and columns from 1, 0 or none meaning 1, the screen's edge
        // for anything beyond it.
        for (u16 axis = 0; axis < 2; ++axis) {
            u16 to = p[axis] ? p[axis] - 1 : 0;
            at[axis] = (u8)(to > last[axis] ? last[axis] : to);
        }
    } else if (final_byte >= 'A' && final_byte <= 'D') {
        // Up, down, forward, back by the count (0 or none: 1), stopping
        // at the edge.
        u16 axis = final_byte >= 'C';
        u16 step = p[0] ? p[0] : 1;
        u16 from = at[axis];
        if (final_byte == 'A' || final_byte == 'D')
            from = from > step ? from - step : 0;
        else
            from = step > last[axis] - from ? last[axis] : from + step;
        at[axis] = (u8)from;
    } else if (final_byte == 's') {
        s.lasting.saved = s.at;
    } else if (final_byte == 'u') {
        s.at = s.lasting.saved;
    } else if (final_byte == 'J') {
        // Every form clears the whole screen, as DOS drivers do.
        bios_scroll_up(0, s.lasting.attribute, s.last);
        s.at = CellPosition{0, 0};
    } else if (final_byte == 'K') {
        bios_set_cursor(s.page, s.at);
        bios_write_cells(s.page, ' ', s.lasting.attribute, (u16)(s.last.column - s.at.column + 1));
    } else if (final_byte == 'm') {
        for (u16 i = 0; i <= sequence.last && i < ParameterLimit; ++i)
            s.lasting.attribute = (u8)rendition(s.lasting.attribute, p[i]);
    }
}

// Probes with one ESC at the top-left cell: a driver swallows it (and
// then takes the rest of a cursor-home sequence), without one DOS prints
// it and the cell is put back.
Route probe()
{
    const u8 page = far_read8(BiosData, PageOffset);
    const CellPosition start = bios_cursor(page);
    const CellPosition home = {0, 0};
    bios_set_cursor(page, home);
    const u16 cell = bios_read_cell(page);
    dos_display_output(Esc);
    const CellPosition after = bios_cursor(page);
    const bool printed = after.row | after.column;
    if (printed) {
        bios_set_cursor(page, home);
        bios_write_cells(page, (u8)cell, (u8)(cell >> 8), 1);
    } else {
        dos_display_output('[');
        dos_display_output('H');
    }
    bios_set_cursor(page, start);
    return printed ? ToBios : ToDos;
}

Route find_route()
{
    enum : u16 { Device = 0x80, ConsoleOutput = 0x02 };
    if ((dos_device_info(1) & (Device | ConsoleOutput)) != (Device | ConsoleOutput))
        return ToDos;
    if (ansi_driver_answers())
        return ToDos;
    return probe();
}

}  // namespace

bool console_takes_output()
{
    if (route == Undecided)
        route = find_route();
    return route == ToBios;
}

void console_write(const u8* bytes, u16 count)
{
    s.page = far_read8(BiosData, PageOffset);
    s.last.column = (u8)(far_read8(BiosData, ColumnsOffset) - 1);
    s.last.row = far_read8(BiosData, LastRowOffset);
    s.at = bios_cursor(s.page);
    u8* lasting = reinterpret_cast<u8*>(&s.lasting);
    for (u16 i = 0; i < sizeof s.lasting; ++i)
        lasting[i] = far_read8(LastingSegment, (u16)(LastingOffset + i));
    if (s.lasting.check != check_of(s.lasting))
        s.lasting = LastingState{PlainAttribute, {0, 0}, 0};
    Sequence& q = sequence;
    while (count) {
        const u8 c = *bytes;
        u16 taken = 1;
        if (q.phase == InParameters) {
            if (c >= '0' && c <= '9') {
                q.parameter[q.last] = (u8)(q.parameter[q.last] * 10 + (c - '0'));
            } else if (c == ';') {
                if (q.last < ParameterLimit)
                    ++q.last;
            } else {
                q.phase = InText;
                perform(c);
            }
        } else if (q.phase == AfterEsc) {
            // Only ESC [ begins a sequence; ESC and any other byte are dropped.
            q = Sequence{c == '[' ? InParameters : InText, 0, {}};
        } else if (c == Esc) {
            q.phase = AfterEsc;
        } else if (c < 14 && (ControlBytes >> c & 1)) {
            control(c);
        } else {
            // A run of one character within the row is one BIOS call.
            const u16 room = (u16)(s.last.column - s.at.column + 1);
            while (taken < count && taken < room && bytes[taken] == c)
                ++taken;
            put(c, taken);
        }
        bytes += taken;
        count = (u16)(count - taken);
    }
    bios_set_cursor(s.page, s.at);
    s.lasting.check = check_of(s.lasting);
    near_to_far(LastingSegment, LastingOffset, &s.lasting, sizeof s.lasting);
}
