// The host's answers to the interrupts of the emulated program: each
// decodes the registers as DOS, the BIOS or the expanded memory manager
// reads them, calls the fake's service for it and puts the answer where
// the program looks for it. A function the fake does not know fails the
// run, naming it.
#include <cstdio>

#include "tests/emu/emulator.h"

using namespace fake;

namespace {

u8 high(u16 v) { return (u8)(v >> 8); }
u8 low(u16 v) { return (u8)v; }
u16 word(u8 high_byte, u8 low_byte) { return (u16)(high_byte << 8 | low_byte); }

u8* at(u16 segment, u16 offset)
{
    return memory() + linear(segment, offset);
}

void set_carry(Registers& r, bool carry)
{
    r.flags = (u16)(carry ? r.flags | CarryFlag : r.flags & ~CarryFlag);
}

[[noreturn]] void unknown(const char* service, u16 ax)
{
    char why[80];
    snprintf(why, sizeof why, "%s function %04Xh, which the fake does not answer", service, ax);
    fail(why);
}

}  // namespace

namespace emu {

void dos(Registers& r)
{
    u8 function = high(r.ax);
    switch (function) {
    case 0x02:
        dos_display_output(low(r.dx));
        r.ax = word(function, low(r.dx));
        return;
    case 0x08:
        r.ax = word(function, dos_input_no_echo());
        return;
    case 0x09:   // text up to '$'
        for (u16 i = r.dx; *at(r.ds, i) != '$'; ++i)
            dos_display_output(*at(r.ds, i));
        r.ax = word(function, '$');
        return;
    case 0x0A:
        dos_buffered_input(at(r.ds, r.dx));
        return;
    case 0x0B:
        r.ax = word(function, dos_input_waiting() ? 0xFF : 0);
        return;
    case 0x0E:
        dos_select_disk(low(r.dx));
        r.ax = word(function, 26);
        return;
    case 0x19:
        r.ax = word(function, dos_current_drive());
        return;
    case 0x1A:
        dos_set_dta(at(r.ds, r.dx));
        return;
    case 0x25:
        dos_set_vector(low(r.ax), FarAddress{r.dx, r.ds});
        return;
    case 0x2A: {
        DosDate d = dos_get_date();
        r.cx = d.year;
        r.dx = word(d.month, d.day);
        r.ax = word(function, d.weekday);
        return;
    }
    case 0x2C: {
        DosTime t = dos_get_time();
        r.cx = word(t.hour, t.minute);
        r.dx = word(t.second, t.hundredths);
        r.ax = word(function, 0);
        return;
    }
    case 0x31:
        keep_resident(r.dx);
    case 0x35: {
        FarAddress v = dos_get_vector(low(r.ax));
        r.bx = v.offset;
        r.es = v.segment;
        return;
    }
    case 0x36: {
        DiskFree f = dos_disk_free(low(r.dx));
        r.ax = f.sectors_per_cluster;
        r.bx = f.free_clusters;
        r.cx = f.bytes_per_sector;
        return;
    }
    case 0x3F: {   // standard input, byte by byte as the fake hands it out
        if (r.bx != 0)
            unknown("INT 21h 3Fh on a handle other than standard input,", r.ax);
        u16 count = 0;
        for (u16 byte; count < r.cx && (byte = dos_read_input()) != InputEnded; ++count)
            *at(r.ds, (u16)(r.dx + count)) = (u8)byte;
        r.ax = count;
        set_carry(r, false);
        return;
    }
    case 0x40:
        dos_write(r.bx, at(r.ds, r.dx), r.cx);
        r.ax = r.cx;
        set_carry(r, false);
        return;
    case 0x44:
        if (low(r.ax) != 0x00)
            unknown("INT 21h", r.ax);
        r.dx = dos_device_info(r.bx);
        set_carry(r, false);
        return;
    case 0x47:
        dos_current_directory(reinterpret_cast<char*>(at(r.ds, r.si)));
        set_carry(r, false);
        return;
    case 0x48: {
        u16 segment = 0;
        bool ok = dos_allocate(r.bx, &segment);
        r.ax = ok ? segment : 8;
        set_carry(r, !ok);
        return;
    }
    case 0x49:
        dos_free(r.es);
        set_carry(r, false);
        return;
    case 0x4A: {
        bool ok = dos_resize(r.es, r.bx);
        if (!ok)
            r.ax = 8;
        set_carry(r, !ok);
        return;
    }
    case 0x4B: {
        if (low(r.ax) != 0x00)
            unknown("INT 21h", r.ax);
        u8 error = 0;
        bool ran = exec(FarAddress{r.dx, r.ds}, FarAddress{r.bx, r.es}, &error);
        // DOS keeps no register but CS, IP, SS and SP across the call.
        r = Registers{(u16)(ran ? 0 : error), 0xDEAD, 0xDEAD, 0xDEAD, 0xDEAD,
                      0xDEAD, 0xDEAD, 0xDEAD, 0xDEAD, r.flags};
        set_carry(r, !ran);
        return;
    }
    case 0x4C:
        dos_terminate(low(r.ax));
    case 0x4D:   // how the last child ended, and its return code
        r.ax = word(machine().return_mode, machine().child_return_code);
        return;
    case 0x4E:
    case 0x4F: {
        bool found = function == 0x4E
                         ? dos_find_first(reinterpret_cast<const char*>(at(r.ds, r.dx)), r.cx)
                         : dos_find_next();
        if (!found)
            r.ax = 18;   // no more files
        set_carry(r, !found);
        return;
    }
    case 0x5D: {
        if (low(r.ax) != 0x06)
            unknown("INT 21h", r.ax);
        FarAddress word = {0, 0};
        bool ok = dos_current_program_word(&word);
        if (ok) {
            r.ds = word.segment;
            r.si = (u16)(word.offset - 0x10);
        }
        set_carry(r, !ok);
        return;
    }
    }
    unknown("INT 21h", r.ax);
}

void video(Registers& r)
{
    switch (high(r.ax)) {
    case 0x02:
        bios_set_cursor(CellPosition{low(r.dx), high(r.dx)});
        return;
    case 0x03: {
        CellPosition c = bios_cursor();
        r.dx = word(c.row, c.column);
        r.cx = 0x0607;
        return;
    }
    case 0x06:
        if (r.cx != 0)
            fail("scroll of a window other than the whole screen");
        bios_scroll_up(low(r.ax), high(r.bx), CellPosition{low(r.dx), high(r.dx)});
        return;
    case 0x08:
        r.ax = bios_read_cell();
        return;
    case 0x09:
        bios_write_cells(low(r.ax), low(r.bx), r.cx);
        return;
    case 0x13:   // AL = 0: ES:BP text in BL, the cursor left where it is
        if (low(r.ax) != 0x00)
            break;
        bios_write_text(CellText{at(r.es, r.bp), r.cx, low(r.bx), CellPosition{low(r.dx), high(r.dx)}});
        return;
    }
    unknown("INT 10h", r.ax);
}

// 00h: the tick count since midnight in CX:DX.
void clock(Registers& r)
{
    if (high(r.ax) != 0x00)
        unknown("INT 1Ah", r.ax);
    u32 t = tick_count();
    r.cx = (u16)(t >> 16);
    r.dx = (u16)t;
    r.ax = 0;
}

void multiplex(Registers& r)
{
    if (r.ax == 0x1A00) {
        if (ansi_driver_answers())
            r.ax = 0x1AFF;
        return;
    }
    unknown("INT 2Fh", r.ax);
}

void ems(Registers& r)
{
    switch (high(r.ax)) {
    case 0x40:
        r.ax = word(ems_get_status(), low(r.ax));
        return;
    case 0x42: {
        u16 free_pages = 0;
        r.ax = word(ems_page_counts(&free_pages), low(r.ax));
        r.bx = free_pages;
        return;
    }
    }
    unknown("INT 67h", r.ax);
}

}  // namespace emu
