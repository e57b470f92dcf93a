// The fake's console: the device information of standard output, the
// ANSI installation check, the BIOS video services on an 80 x 25 text
// screen, and DOS's own character output shown on it, with or without a
// (very small) driver that swallows escape sequences.
#include <cstring>

#include "tests/fake/fake_state.h"

namespace fake {

namespace {

enum : u32 { CursorAddress = 0x450, ColumnsAddress = 0x44A, LastRowAddress = 0x484,
             PageAddress = 0x462, SharedArea = 0x4F0 };

u8* cell(unsigned row, unsigned column)
{
    if (row >= ScreenRows || column >= ScreenColumns)
        fail("BIOS video call outside the screen");
    return memory() + ScreenAddress + (row * ScreenColumns + column) * 2;
}

void scroll(u8 lines, u8 attribute, CellPosition last)
{
    unsigned rows = last.row + 1u, columns = last.column + 1u;
    if (lines == 0 || lines > rows)
        lines = (u8)rows;
    for (unsigned r = 0; r < rows; ++r)
        for (unsigned c = 0; c < columns; ++c) {
            u8* to = cell(r, c);
            if (r + lines < rows) {
                memcpy(to, cell(r + lines, c), 2);
            } else {
                to[0] = ' ';
                to[1] = attribute;
            }
        }
}

// The BIOS teletype as DOS uses it: the character keeps the cell's
// attribute, the screen scrolls in attribute 07h.
void teletype(u8 c)
{
    CellPosition at = cursor();
    switch (c) {
    case 7:
        ++machine().beeps;
        break;
    case 8:
        if (at.column)
            --at.column;
        break;
    case 10:
        ++at.row;
        break;
    case 13:
        at.column = 0;
        break;
    default:
        cell(at.row, at.column)[0] = c;
        if (++at.column == ScreenColumns) {
            at.column = 0;
            ++at.row;
        }
    }
    if (at.row == ScreenRows) {
        scroll(1, 0x07, CellPosition{ScreenColumns - 1, ScreenRows - 1});
        at.row = ScreenRows - 1;
    }
    bios_set_cursor(at);
}

}  // namespace

void install_screen(const Setup& setup)
{
    Machine& m = machine();
    m.output_to = setup.output;
    m.driver = setup.driver;
    for (unsigned i = 0; i < ScreenCells; ++i) {
        u16 v = i < setup.screen.size() ? setup.screen[i] : 0x0720;
        memory()[ScreenAddress + i * 2] = (u8)v;
        memory()[ScreenAddress + i * 2 + 1] = (u8)(v >> 8);
    }
    memory()[CursorAddress] = setup.cursor.column;
    memory()[CursorAddress + 1] = setup.cursor.row;
    memory()[ColumnsAddress] = ScreenColumns;
    memory()[LastRowAddress] = ScreenRows - 1;
    memory()[PageAddress] = 0;
    for (unsigned i = 0; i < 16 && i < setup.shared_area.size(); ++i)
        memory()[SharedArea + i] = setup.shared_area[i];
}

std::vector<u16> screen()
{
    std::vector<u16> cells(ScreenCells);
    for (unsigned i = 0; i < ScreenCells; ++i)
        cells[i] = (u16)(memory()[ScreenAddress + i * 2] |
                         memory()[ScreenAddress + i * 2 + 1] << 8);
    return cells;
}

CellPosition cursor()
{
    return CellPosition{memory()[CursorAddress], memory()[CursorAddress + 1]};
}

// Without a driver every byte is shown (TAB as DOS expands it); a driver
// takes ESC [ up to a letter, and acts only on the cursor-home H that
// the probe sends, which is all that the host tests need of it.
void console_shows(u8 c)
{
    Machine& m = machine();
    if (m.driver != Driver::None) {
        if (m.driver_phase == 0 && c == 0x1B) {
            m.driver_phase = 1;
            return;
        }
        if (m.driver_phase == 1) {
            m.driver_phase = c == '[' ? 2 : 0;
            return;
        }
        if (m.driver_phase == 2) {
            bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
            if (letter || !(c == ';' || (c >= '0' && c <= '9')))
                m.driver_phase = 0;
            if (c == 'H')
                bios_set_cursor(CellPosition{0, 0});
            return;
        }
    }
    if (c == 9) {
        do
            teletype(' ');
        while (cursor().column % 8);
        return;
    }
    teletype(c);
}

}  // namespace fake

using namespace fake;

u16 dos_device_info(u16 handle)
{
    if (handle == 0) {
        switch (machine().input_from) {
        case Input::Console:
            return 0x80D3;
        case Input::File:
            return 0x0002;
        case Input::Nul:
            return 0x0084;
        }
    }
    if (handle != 1)
        fail("device information asked for a handle other than standard input or output");
    switch (machine().output_to) {
    case Output::File:
        return 0x0002;          // a file on drive C:
    case Output::Nul:
        return 0x0084;
    case Output::Console:
        return 0x80D3;
    }
    return 0;
}

bool ansi_driver_answers()
{
    return machine().driver == Driver::Answering;
}

CellPosition bios_cursor()
{
    return cursor();
}

void bios_set_cursor(CellPosition at)
{
    if (at.row >= ScreenRows || at.column >= ScreenColumns)
        fail("cursor placed outside the screen");
    memory()[CursorAddress] = at.column;
    memory()[CursorAddress + 1] = at.row;
}

u16 bios_read_cell()
{
    CellPosition at = cursor();
    const u8* p = cell(at.row, at.column);
    return (u16)(p[0] | p[1] << 8);
}

void bios_write_cells(u8 character, u8 attribute, u16 count)
{
    CellPosition at = cursor();
    // As the BIOS does, the copies go on into the rows below; none of
    // the program's calls should reach past the row it starts in.
    if (at.column + count > ScreenColumns)
        fail("BIOS write past the end of the row");
    ++machine().cell_writes;
    for (u16 i = 0; i < count; ++i) {
        u8* p = cell(at.row, at.column + i);
        p[0] = character;
        p[1] = attribute;
    }
}

void bios_write_text(const CellText& text)
{
    // The BIOS would act on these, or scroll after the bottom-right
    // cell; the console gives none of them.
    if (text.at.column + text.count > (text.at.row == ScreenRows - 1 ? ScreenColumns - 1 : ScreenColumns))
        fail("BIOS string write past the end of the row or into the bottom-right cell");
    ++machine().cell_writes;
    for (u16 i = 0; i < text.count; ++i) {
        const u8 c = text.bytes[i];
        if (c == 7 || c == 8 || c == 10 || c == 13)
            fail("BIOS string write of a character that it performs");
        u8* p = cell(text.at.row, text.at.column + i);
        p[0] = c;
        p[1] = text.attribute;
    }
}

void bios_scroll_up(u8 lines, u8 attribute, CellPosition last)
{
    if (last.row != ScreenRows - 1 || last.column != ScreenColumns - 1)
        fail("scroll of a window other than the whole screen");
    scroll(lines, attribute, last);
}
