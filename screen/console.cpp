// The console without an ANSI driver: the sequence interpreter, its
// state, and the choice of route.
#include "screen/console.h"

#include "floor/dos_services.h"
#include "text/decimal.h"

namespace {

// The BIOS data area: columns and last row of the screen.
enum : u16 { BiosData = 0x0040, ColumnsOffset = 0x4A, LastRowOffset = 0x84 };

enum : u16 { Esc = 0x1B, PlainAttribute = 0x07, CheckSeed = 0xA5, TabWidth = 8 };

// As a driver keeps ten parameters; the ones after them are read into
// one more place that nothing looks at.
enum { ParameterLimit = 10 };

// InParameters is 1: after an ESC, the test for '[' gives the next phase
// as it stands.
enum Phase : u8 { InText, InParameters, AfterEsc };

// What lasts within a run from one call to the next: a sequence under
// way, its parameters each modulo 256 as drivers keep them.
struct Sequence {
    Phase phase;
    u8 last;                            // index of the parameter being read
    u8 parameter[ParameterLimit + 1];
};
Sequence sequence;

// As the four bytes at LastingOffset hold it.
struct LastingState {
    u8 attribute;
    CellPosition saved;
    u8 check;
};

__attribute__((noinline)) u8 check_of(const LastingState& state)
{
    return (u8)(state.attribute ^ state.saved.row ^ state.saved.column ^ CheckSeed);
}

enum Route : u8 { Undecided, ToDos, ToBios };

// The screen as the output under way sees it, rows and columns from 0:
// what is shown and where. Read from the BIOS with the first bytes,
// given back to it by console_finish. The route, decided at the first
// output, lasts for the whole run.
struct Screen {
    Route route;
    bool open;
    CellPosition last;                  // the bottom-right cell
    CellPosition at;                    // the cursor
    LastingState lasting;
};
Screen Shown;

// The whole screen up by `lines` (0 clears it), the rows that come in
// in the current attribute.
__attribute__((noinline)) void scroll(u8 lines)
{
    bios_scroll_up(lines, Shown.lasting.attribute, Shown.last);
}

// `count` copies of a character in the current attribute from the
// cursor on; the BIOS cursor is left there.
__attribute__((noinline)) void write_cells(u8 character, u32 count)
{
    bios_set_cursor(Shown.at);
    bios_write_cells(character, Shown.lasting.attribute, count);
}

// One byte through DOS's console at `at`, the cell there put back
// afterwards (DOSBox-X's console without its driver draws a blank for
// the bell): true when DOS's cursor moved.
__attribute__((noinline)) bool through_dos(u8 c, CellPosition at)
{
    bios_set_cursor(at);
    // The cell as the BIOS reads it: attribute high, character low.
    const u16 cell = bios_read_cell();
    dos_display_output(c);
    const u16 after = position_word(bios_cursor());
    bios_set_cursor(at);
    bios_write_cells((u8)cell, (u8)(cell >> 8), 1);
    return after != position_word(at);
}

// The characters put since the cursor last moved in any other way: they
// stand in one row from `at` on, in the current attribute, and reach the
// BIOS in one call. A driver-less console spends its time in BIOS
// calls, so text goes in runs rather than a character at a time.
enum { RunLimit = 80 };
struct Run {
    CellPosition at;
    u8 count;
    u8 bytes[RunLimit];
};
Run run;

// Every path that moves the cursor otherwise, scrolls, or changes the
// attribute calls this first.
__attribute__((noinline)) void write_run()
{
    if (run.count)
        bios_write_text(CellText{run.bytes, run.count, Shown.lasting.attribute, run.at});
    run.count = 0;
}

void new_line()
{
    if (Shown.at.row == Shown.last.row)
        scroll(1);
    else
        ++Shown.at.row;
}

// One character at the cursor, which moves on.
__attribute__((noinline)) void put(u8 character)
{
    if (position_word(Shown.at) == position_word(Shown.last)) {
        // The BIOS's string write would scroll after the bottom-right
        // cell: that cell is written alone.
        write_run();
        write_cells(character, 1);
    } else {
        if (run.count == RunLimit)
            write_run();
        if (!run.count)
            run.at = Shown.at;
        run.bytes[run.count++] = character;
        if (Shown.at.column != Shown.last.column) {
            ++Shown.at.column;
            return;
        }
        // The string write would go on in the next row: the run ends in
        // the last column.
        write_run();
    }
    Shown.at.column = 0;
    new_line();
}

// BEL, BS, TAB, LF and CR act; every other byte, NUL and the rest of the
// control characters too, is shown as its character.
void show(u8 c)
{
    // Text first, as most bytes are: everything outside 7 to 13 in one
    // compare, then 11 and 12.
    if ((u8)(c - 7) > 13 - 7 || (u8)(c - 11) < 2) {
        put(c);
        return;
    }
    if (c == 9) {
        do
            put(' ');
        while (Shown.at.column % TabWidth);
        return;
    }
    write_run();
    if (c == 7) {
        // DOS's console sounds it and moves nothing.
        through_dos(c, Shown.at);
    } else if (c == 8) {
        if (Shown.at.column)
            --Shown.at.column;
    } else if (c == 10) {
        new_line();
    } else {
        Shown.at.column = 0;
    }
}

// The colour codes of ANSI (red, green, blue in bits 0 to 2) in the
// order of the display's attribute bits (blue, green, red).
const u8 DisplayColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};

u8 rendition(u8 attribute, u8 code)
{
    // 30 to 37 set the foreground, 40 to 47 the background. Full width,
    // so that the colour indexes the table as it is (a code below 30 or
    // 40 wraps to a large number).
    u32 colour = code - 30u;
    if (colour < 8)
        return (u8)((attribute & 0xF8) | DisplayColour[colour]);
    colour = code - 40u;
    if (colour < 8)
        return (u8)((attribute & 0x8F) | DisplayColour[colour] << 4);
    // 0 plain, 1 bright, 5 blinking, 7 reverse: the bits kept and the
    // bits set. 4 (underline) and 8 (concealed) show nothing on a colour
    // text screen, as with DOSBox's driver; other codes mean nothing.
    static const u8 Kept[8] = {0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00};
    static const u8 Set[8] = {PlainAttribute, 0x08, 0, 0, 0, 0x80, 0, 0x70};
    if (code < 8)
        return (u8)((attribute & Kept[code]) | Set[code]);
    return attribute;
}

// A row or column from 1 (0 or less meaning 1) as an index from 0,
// `last` for anything beyond it.
__attribute__((noinline)) u8 index_of(s32 place, s32 last)
{
    if (place > last)
        return (u8)last;
    const s32 index = place - 1;
    return index < 0 ? 0 : (u8)index;
}

// ESC [ row ; column H with the row and column in the first two
// parameters, the run before it written.
__attribute__((noinline)) void place()
{
    write_run();
    Shown.at.row = index_of(sequence.parameter[0], Shown.last.row);
    Shown.at.column = index_of(sequence.parameter[1], Shown.last.column);
}

void perform(u8 final_byte)
{
    write_run();
    const u8* p = sequence.parameter;
    if (final_byte == 'H' || final_byte == 'f') {
        place();
    } else if (final_byte >= 'A' && final_byte <= 'D') {
        // Up, down, forward, back by the count (0 or none: 1), stopping
        // at the edge: the new place, counted from 1, read as H reads
        // one. Up and back stop at 0 only, so that a cursor beyond the
        // screen (a position saved in another mode) moves by the count.
        const bool across = final_byte >= 'C';
        u8& at = across ? Shown.at.column : Shown.at.row;
        const s32 step = p[0] + (p[0] == 0);   // 0 counts as 1
        if (final_byte == 'A' || final_byte == 'D')
            at = index_of(at + 1 - step, 0xFF);
        else
            at = index_of(at + 1 + step, across ? Shown.last.column : Shown.last.row);
    } else if (final_byte == 's') {
        Shown.lasting.saved = Shown.at;
    } else if (final_byte == 'u') {
        Shown.at = Shown.lasting.saved;
    } else if (final_byte == 'J') {
        // Every form clears the whole screen, as DOSBox's driver does.
        scroll(0);
        Shown.at = CellPosition{0, 0};
    } else if (final_byte == 'K') {
        write_cells(' ', (u32)(Shown.last.column - Shown.at.column + 1));
    } else if (final_byte == 'm') {
        // The parameters read, up to the tenth; there is always a first.
        u8 i = 0;
        do
            Shown.lasting.attribute = rendition(Shown.lasting.attribute, p[i]);
        while (++i <= sequence.last && i < ParameterLimit);
    }
}

// Probes with one ESC at the top-left cell: a driver swallows it (and
// then takes the rest of a cursor-home sequence), without one DOS prints
// it and the cell is put back.
Route probe()
{
    const CellPosition start = bios_cursor();
    Route found = ToBios;
    if (!through_dos(Esc, CellPosition{0, 0})) {
        dos_display_output('[');
        dos_display_output('H');
        found = ToDos;
    }
    bios_set_cursor(start);
    return found;
}

__attribute__((noinline)) Route find_route()
{
    enum : u16 { Device = 0x80, ConsoleOutput = 0x02 };
    if ((dos_device_info(1) & (Device | ConsoleOutput)) != (Device | ConsoleOutput))
        return ToDos;
    // A driver that answers the installation check gets the bytes as
    // they are, with no probe before them.
    if (ansi_driver_answers())
        return ToDos;
    return probe();
}

}  // namespace

bool console_takes_output()
{
    // Read once into a local, so the test after the decision needs no
    // second read of memory.
    Route found = Shown.route;
    if (found == Undecided)
        Shown.route = found = find_route();
    return found == ToBios;
}

void console_write(const u8* bytes, u16 count)
{
    if (!Shown.open) {
        Shown.open = true;
        Shown.last.column = (u8)(far_read8(BiosData, ColumnsOffset) - 1);
        Shown.last.row = far_read8(BiosData, LastRowOffset);
        Shown.at = bios_cursor();
        const u16 first = far_read16(LastingSegment, LastingOffset);
        const u16 second = far_read16(LastingSegment, LastingOffset + 2);
        Shown.lasting = LastingState{(u8)first, {(u8)(first >> 8), (u8)second}, (u8)(second >> 8)};
        if (Shown.lasting.check != check_of(Shown.lasting))
            Shown.lasting = LastingState{PlainAttribute, {0, 0}, 0};
    }
    Sequence& q = sequence;
    const u8* const end = bytes + count;
    while (bytes != end) {
        if (q.phase == InText) {
            // Most bytes are text that joins the run as it stands: they
            // take a loop of their own, up to a control character or an
            // ESC, the last column or a full run, which the rest handles.
            u8 n = run.count;
            if (!n)
                run.at = Shown.at;
            u8 column = Shown.at.column;
            for (u8 c; bytes != end && n < RunLimit && column < Shown.last.column &&
                       (c = *bytes) > 13 && c != Esc;
                 ++bytes, ++column)
                run.bytes[n++] = c;
            run.count = n;
            Shown.at.column = column;
            if (bytes == end)
                return;
        }
        const u8 c = *bytes++;
        if (q.phase == InText) {
            if (c == Esc)
                q.phase = AfterEsc;
            else
                show(c);
        } else if (q.phase == AfterEsc) {
            // Only ESC [ begins a sequence; ESC and any other byte are dropped.
            q = Sequence{c == '[' ? InParameters : InText, 0, {}};
        } else if (is_digit((char)c)) {
            q.parameter[q.last] = (u8)(q.parameter[q.last] * 10 + (c - '0'));
        } else if (c == ';') {
            if (q.last < ParameterLimit)
                ++q.last;
        } else {
            q.phase = InText;
            perform(c);
        }
    }
}

bool console_place_cursor(u8 row, u8 column)
{
    if (sequence.phase != InText)
        return false;
    // No sequence is under way: its parameters are free to hold them.
    sequence.parameter[0] = row;
    sequence.parameter[1] = column;
    place();
    return true;
}

void console_finish()
{
    if (!Shown.open)
        return;
    Shown.open = false;
    write_run();
    bios_set_cursor(Shown.at);
    Shown.lasting.check = check_of(Shown.lasting);
    near_to_far(FarAddress{LastingOffset, LastingSegment}, &Shown.lasting, sizeof Shown.lasting);
}
