// Real-mode implementation of the service layer: the only C++ file with
// inline assembly. Each service fills in a register image, hands it to
// the one gate and reads the answer from the same image.
#include "floor/dos_services.h"

// All compiled code calls and returns with 2-byte return addresses, as
// real-mode code does: g++ -m16 assembles its output for 4-byte ones
// (.code16gcc), which cost a prefix and two stack bytes at every call and
// return. The compiler still places stack arguments as if the return
// address were 4 bytes, so no function may take one: every argument
// travels in a register (-mregparm=3, -freg-struct-return), and the build
// checks the linked program (floor/check_stack_arguments.py). The whole
// program is one partition of the link-time optimiser, so this directive
// comes before all compiled code.
asm(".code16");

namespace {

// The registers of one interrupt call, in and out: a service sets the
// registers its function reads (the others are loaded as they stand,
// and the function ignores them); the gate replaces them all with what
// DOS or the manager hands back, and adds the flags.
struct Registers {
    u16 ax, bx, cx, dx, si, es;   // offsets 0, 2, ... 10
    u16 bp;                       // in only (the BIOS's string write)
    u16 flags;                    // out only
};

enum { CarryFlag = 0x0001 };

// The one gate: loads the registers from `r`, calls INT `vector` (21h,
// 10h, 67h or 2Fh: the services this layer uses) and stores the
// registers and flags back. Afterwards ES is DS again and the direction
// flag is clear, as compiled code expects. `r` travels in BX, which is
// loaded last and saved on the stack across the call; the vector
// travels in DI, which no service here reads.
__attribute__((noinline)) void interrupt(Registers& r, u8 vector)
{
    asm volatile(
        "pushw %%bx\n\t"
        "movw 10(%%bx), %%es\n\t"
        "movw 0(%%bx), %%ax\n\t"
        "movw 4(%%bx), %%cx\n\t"
        "movw 6(%%bx), %%dx\n\t"
        "movw 8(%%bx), %%si\n\t"
        // Some BIOSes lose BP and DS in their video services.
        "pushw %%bp\n\t"
        "pushw %%ds\n\t"
        "movw 12(%%bx), %%bp\n\t"
        "movw 2(%%bx), %%bx\n\t"
        "cmpw $0x10, %%di\n\t"
        "je 10f\n\t"
        "cmpw $0x67, %%di\n\t"
        "je 67f\n\t"
        "cmpw $0x2F, %%di\n\t"
        "je 47f\n\t"
        "int $0x21\n\t"
        "jmp 1f\n"
        "10:\tint $0x10\n\t"
        "jmp 1f\n"
        "67:\tint $0x67\n\t"
        "jmp 1f\n"
        "47:\tint $0x2F\n"
        "1:\tpopw %%ds\n\t"
        "popw %%bp\n\t"
        "pushfw\n\t"
        "pushw %%bx\n\t"
        "movw %%sp, %%bx\n\t"
        "movw %%ss:4(%%bx), %%bx\n\t"
        "popw 2(%%bx)\n\t"
        "popw 14(%%bx)\n\t"
        "movw %%ax, 0(%%bx)\n\t"
        "movw %%cx, 4(%%bx)\n\t"
        "movw %%dx, 6(%%bx)\n\t"
        "movw %%si, 8(%%bx)\n\t"
        "movw %%es, 10(%%bx)\n\t"
        "popw %%bx\n\t"
        "pushw %%ds\n\t"
        "popw %%es\n\t"
        "cld"
        :
        : "b"(&r), "D"((u16)vector)
        : "eax", "ecx", "edx", "esi", "memory", "cc");
}

// Out of line, so that a call passes only `r`.
__attribute__((noinline)) void int21(Registers& r) { interrupt(r, 0x21); }
__attribute__((noinline)) void int67(Registers& r) { interrupt(r, 0x67); }
__attribute__((noinline)) void int10(Registers& r) { interrupt(r, 0x10); }

// DOS reports failure with the carry flag.
inline bool carry(const Registers& r)
{
    return r.flags & CarryFlag;
}

u16 near_offset(const void* p)
{
    return (u16)(u32)p;
}

inline void set_fs(u16 segment)
{
    asm volatile("movw %0, %%fs" : : "rm"(segment));
}

}  // namespace

void dos_display_output(u8 c)
{
    Registers r;
    r.ax = 0x0200;
    r.dx = c;
    int21(r);
}

__attribute__((noinline)) u8 dos_input_no_echo()
{
    Registers r;
    r.ax = 0x0800;
    int21(r);
    return (u8)r.ax;
}

void dos_buffered_input(u8* buffer)
{
    Registers r;
    r.ax = 0x0A00;
    r.dx = near_offset(buffer);
    int21(r);
}

bool dos_input_waiting()
{
    Registers r;
    r.ax = 0x0B00;
    int21(r);
    return (u8)r.ax != 0;
}

u16 dos_device_info(u16 handle)
{
    Registers r;
    r.ax = 0x4400;
    r.bx = handle;
    int21(r);
    return carry(r) ? 0 : r.dx;
}

bool ansi_driver_answers()
{
    Registers r;
    r.ax = 0x1A00;
    interrupt(r, 0x2F);
    return (u8)r.ax == 0xFF;
}

namespace {

// One video call: AX, BH (the page, or the fill attribute of a
// scroll), DX; the answer in `r`.
void video(Registers& r, u16 ax, u8 bh, u16 dx)
{
    r.ax = ax;
    r.bx = (u16)(bh << 8);
    r.dx = dx;
    int10(r);
}

u16 position_word(CellPosition at)
{
    return (u16)(at.row << 8 | at.column);
}

}  // namespace

CellPosition bios_cursor()
{
    Registers r;
    video(r, 0x0300, 0, 0);
    return CellPosition{(u8)r.dx, (u8)(r.dx >> 8)};
}

void bios_set_cursor(CellPosition at)
{
    Registers r;
    video(r, 0x0200, 0, position_word(at));
}

u16 bios_read_cell()
{
    Registers r;
    video(r, 0x0800, 0, 0);
    return r.ax;
}

void bios_write_cells(u8 character, u8 attribute, u16 count)
{
    Registers r;
    r.ax = (u16)(0x0900 | character);
    r.bx = attribute;
    r.cx = count;
    int10(r);
}

void bios_write_text(const CellText& text)
{
    Registers r;
    r.ax = 0x1300;
    r.bx = text.attribute;
    r.cx = text.count;
    r.dx = position_word(text.at);
    r.bp = near_offset(text.bytes);
    r.es = program_segment();
    int10(r);
}

void bios_scroll_up(u8 lines, u8 attribute, CellPosition last)
{
    Registers r;
    r.cx = 0;
    video(r, (u16)(0x0600 | lines), attribute, position_word(last));
}

void dos_select_disk(u8 drive)
{
    Registers r;
    r.ax = 0x0E00;
    r.dx = drive;
    int21(r);
}

u8 dos_current_drive()
{
    Registers r;
    r.ax = 0x1900;
    int21(r);
    return (u8)r.ax;
}

void dos_set_dta(void* area)
{
    Registers r;
    r.ax = 0x1A00;
    r.dx = near_offset(area);
    int21(r);
}

DiskFree dos_disk_free(u8 drive)
{
    Registers r;
    r.ax = 0x3600;
    r.dx = drive;
    int21(r);
    DiskFree free;
    free.sectors_per_cluster = r.ax;
    free.free_clusters = r.bx;
    free.bytes_per_sector = r.cx;
    return free;
}

void dos_write(u16 handle, const void* data, u16 count)
{
    Registers r;
    r.ax = 0x4000;
    r.bx = handle;
    r.cx = count;
    r.dx = near_offset(data);
    int21(r);
}

void dos_current_directory(char* buffer)
{
    Registers r;
    r.ax = 0x4700;
    r.dx = 0;   // DL: the current drive
    r.si = near_offset(buffer);
    int21(r);
}

bool dos_find_first(const char* pattern, u16 attributes)
{
    Registers r;
    r.ax = 0x4E00;
    r.cx = attributes;
    r.dx = near_offset(pattern);
    int21(r);
    return !carry(r);
}

bool dos_find_next()
{
    Registers r;
    r.ax = 0x4F00;
    int21(r);
    return !carry(r);
}

DosDate dos_get_date()
{
    Registers r;
    r.ax = 0x2A00;
    int21(r);
    DosDate date;
    date.year = r.cx;
    date.month = (u8)(r.dx >> 8);
    date.day = (u8)r.dx;
    date.weekday = (u8)r.ax;
    return date;
}

DosTime dos_get_time()
{
    Registers r;
    r.ax = 0x2C00;
    int21(r);
    DosTime time;
    time.hour = (u8)(r.cx >> 8);
    time.minute = (u8)r.cx;
    time.second = (u8)(r.dx >> 8);
    time.hundredths = (u8)r.dx;
    return time;
}

FarAddress dos_get_vector(u8 number)
{
    Registers r;
    r.ax = (u16)(0x3500 | number);
    int21(r);
    FarAddress address;
    address.offset = r.bx;
    address.segment = r.es;
    return address;
}

void dos_set_vector(u8 number, FarAddress handler)
{
    // 25h takes the handler in DS:DX; DS is put back at once.
    asm volatile(
        "pushw %%ds\n\t"
        "movw %w2, %%ds\n\t"
        "int $0x21\n\t"
        "popw %%ds"
        :
        : "a"((u16)(0x2500 | number)), "d"(handler.offset),
          "r"(handler.segment)
        : "memory", "cc");
}

void vector_write(u8 number, FarAddress handler)
{
    u16 flags;
    asm volatile("pushfw\n\tcli\n\tpopw %0" : "=r"(flags) : : "memory");
    far_write16(0, (u16)(number * 4), handler.offset);
    far_write16(0, (u16)(number * 4 + 2), handler.segment);
    asm volatile("pushw %0\n\tpopfw" : : "r"(flags) : "memory", "cc");
}

bool dos_allocate(u16 paragraphs, u16* segment)
{
    Registers r;
    r.ax = 0x4800;
    r.bx = paragraphs;
    int21(r);
    if (carry(r))
        return false;
    *segment = r.ax;
    return true;
}

void dos_free(u16 segment)
{
    Registers r;
    r.ax = 0x4900;
    r.es = segment;
    int21(r);
}

bool dos_resize(u16 segment, u16 paragraphs)
{
    Registers r;
    r.ax = 0x4A00;
    r.bx = paragraphs;
    r.es = segment;
    int21(r);
    return !carry(r);
}

bool dos_current_program_word(FarAddress* word)
{
    // DS:SI comes back in DS: the gate has no DS, so it is read here.
    u16 failed, segment, offset;
    asm volatile(
        "pushw %%ds\n\t"
        "clc\n\t"
        "int $0x21\n\t"
        "setc %%al\n\t"
        "movw %%ds, %%bx\n\t"
        "popw %%ds"
        : "=a"(failed), "=b"(segment), "=S"(offset)
        : "a"((u16)0x5D06)
        : "ecx", "edx", "memory", "cc");
    word->offset = (u16)(offset + 0x10);
    word->segment = segment;
    return !(failed & 0xFF);
}

void dos_terminate(u8 code)
{
    Registers r;
    r.ax = (u16)(0x4C00 | code);
    int21(r);
    __builtin_unreachable();
}

u8 ems_get_status()
{
    Registers r;
    r.ax = 0x4000;
    int67(r);
    return (u8)(r.ax >> 8);
}

u8 ems_page_counts(u16* free_pages)
{
    Registers r;
    r.ax = 0x4200;
    int67(r);
    *free_pages = r.bx;
    return (u8)(r.ax >> 8);
}

u16 program_segment()
{
    u16 segment;
    asm("movw %%cs, %0" : "=r"(segment));
    return segment;
}

char* command_tail()
{
    return (char*)0x80;
}

// Set by the linker script from the end of the stack.
extern char zolv_memory_paragraphs[];

u16 program_paragraphs()
{
    return (u16)(u32)zolv_memory_paragraphs;
}

// A constant offset is a 16-bit displacement; any other is addressed
// through BX, a 16-bit base register, so that neither needs the 32-bit
// address prefix and zero extension of a compiled address.
u8 far_read8(u16 segment, u16 offset)
{
    u8 value;
    set_fs(segment);
    if (__builtin_constant_p(offset))
        asm volatile("movb %%fs:%1, %0" : "=q"(value) : "m"(*(const u8*)(u32)offset));
    else
        asm volatile("movb %%fs:(%w1), %0" : "=q"(value) : "b"(offset));
    return value;
}

u16 far_read16(u16 segment, u16 offset)
{
    u16 value;
    set_fs(segment);
    if (__builtin_constant_p(offset))
        asm volatile("movw %%fs:%1, %0" : "=r"(value) : "m"(*(const u16*)(u32)offset));
    else
        asm volatile("movw %%fs:(%w1), %0" : "=r"(value) : "b"(offset));
    return value;
}

void far_write8(u16 segment, u16 offset, u8 value)
{
    set_fs(segment);
    if (__builtin_constant_p(offset))
        asm volatile("movb %1, %%fs:%0" : "+m"(*(u8*)(u32)offset) : "qi"(value) : "memory");
    else
        asm volatile("movb %1, %%fs:(%w0)" : : "b"(offset), "qi"(value) : "memory");
}

void far_write16(u16 segment, u16 offset, u16 value)
{
    set_fs(segment);
    if (__builtin_constant_p(offset))
        asm volatile("movw %1, %%fs:%0" : "+m"(*(u16*)(u32)offset) : "ri"(value) : "memory");
    else
        asm volatile("movw %1, %%fs:(%w0)" : : "b"(offset), "ri"(value) : "memory");
}

void far_copy(u16 to_segment, u16 to_offset, u16 from_segment,
              u16 from_offset, u16 count)
{
    // One string move with DS and ES pointed at the two segments; DS is
    // put back from the stack, ES from DS.
    asm volatile(
        "pushw %%ds\n\t"
        "movw %w[to], %%es\n\t"
        "movw %w[from], %%ds\n\t"
        "rep movsb\n\t"
        "popw %%ds\n\t"
        "pushw %%ds\n\t"
        "popw %%es"
        : "+S"(from_offset), "+D"(to_offset), "+c"(count)
        : [to] "r"(to_segment), [from] "r"(from_segment)
        : "memory");
}

void near_copy(void* to, const void* from, u16 count)
{
    asm volatile("rep movsb" : "+D"(to), "+S"(from), "+c"(count) : : "memory");
}

void near_to_far(FarAddress to, const void* from, u16 count)
{
    far_copy(to.segment, to.offset, program_segment(), near_offset(from), count);
}

u16 far_find(u16 segment, u16 offset, u16 count, u8 value)
{
    // REPNE SCASB stops one byte past a match, with the zero flag set;
    // without a match it stops past the last byte, the flag clear.
    asm volatile(
        "movw %w[segment], %%es\n\t"
        "jcxz 1f\n\t"
        "repne scasb\n\t"
        "jne 1f\n\t"
        "decw %%di\n\t"
        "1:\n\t"
        "pushw %%ds\n\t"
        "popw %%es"
        : "+D"(offset), "+c"(count)
        : "a"(value), [segment] "r"(segment)
        : "memory", "cc");
    return offset;
}

bool far_equal(u16 segment, u16 offset, const void* near, u16 count)
{
    // TEST sets the zero flag for a count of 0, which REPE CMPSB then
    // leaves alone; otherwise the flag tells the last compare.
    bool equal;
    u16 from = near_offset(near);
    asm volatile(
        "movw %w[segment], %%es\n\t"
        "testw %%cx, %%cx\n\t"
        "repe cmpsb\n\t"
        "pushw %%ds\n\t"
        "popw %%es"
        : "+S"(from), "+D"(offset), "+c"(count), "=@ccz"(equal)
        : [segment] "r"(segment)
        : "memory");
    return equal;
}
