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
// registers its function reads, AH alone for a function that reads no
// AL, DL alone for one that reads no DH (the others are loaded as they
// stand, and the function ignores them); the gate replaces them all
// with what DOS or the manager hands back.
struct Registers {
    union {
        u16 ax;
        struct {
            u8 al, ah;
        };
    };
    // BX before ES, so that a pointer that comes in ES:BX reads as one
    // FarAddress.
    union {
        struct {
            u16 bx, es;
        };
        FarAddress es_bx;
    };
    u16 cx;
    union {
        u16 dx;
        struct {
            u8 dl, dh;
        };
    };
    u16 si;
    u16 bp;                       // in only (the BIOS's string write)
};

// The one register image: a service fills in what its function reads,
// calls the gate and reads the answer from it. One image in the data
// segment rather than one on each service's stack: each field is then
// reached by its address, with no pointer to pass or address to form.
Registers Image;

// The one gate: loads the registers from the image, calls INT `vector`
// (21h, 10h, 67h or 2Fh: the services this layer uses), stores the
// registers back and returns the carry flag, by which DOS reports
// failure (nothing after the INT changes it). Every register, all 32
// bits, is saved on entry and put back on return (some BIOSes lose BP
// and DS, or the upper halves), so callers keep their values across it;
// afterwards ES is DS again and the direction flag is clear, as compiled
// code expects. DOS calls, the most frequent, are tested for first.
__attribute__((noinline)) bool interrupt(u8 vector)
{
    bool carry;
    asm volatile(
        "pushal\n\t"
        "pushw %%ds\n\t"
        "movzbw %%al, %%di\n\t"
        "movw %[es], %%es\n\t"
        "movw %[ax], %%ax\n\t"
        "movw %[bx], %%bx\n\t"
        "movw %[cx], %%cx\n\t"
        "movw %[dx], %%dx\n\t"
        "movw %[si], %%si\n\t"
        "movw %[bp], %%bp\n\t"
        "cmpw $0x21, %%di\n\t"
        "je 21f\n\t"
        "cmpw $0x10, %%di\n\t"
        "je 10f\n\t"
        "cmpw $0x67, %%di\n\t"
        "je 67f\n\t"
        "int $0x2F\n\t"
        "jmp 1f\n"
        "10:\tint $0x10\n\t"
        "jmp 1f\n"
        "67:\tint $0x67\n\t"
        "jmp 1f\n"
        "21:\tint $0x21\n"
        "1:\tpopw %%ds\n\t"
        "movw %%ax, %[ax]\n\t"
        "movw %%bx, %[bx]\n\t"
        "movw %%cx, %[cx]\n\t"
        "movw %%dx, %[dx]\n\t"
        "movw %%si, %[si]\n\t"
        "movw %%es, %[es]\n\t"
        "pushw %%ds\n\t"
        "popw %%es\n\t"
        "popal\n\t"
        "cld"
        : [ax] "+m"(Image.ax), [bx] "+m"(Image.bx), [cx] "+m"(Image.cx),
          [dx] "+m"(Image.dx), [si] "+m"(Image.si), [es] "+m"(Image.es),
          "=@ccc"(carry)
        : [bp] "m"(Image.bp), "a"(vector)
        : "memory");
    return carry;
}

// Out of line, so that a call passes nothing.
__attribute__((noinline)) bool int21() { return interrupt(0x21); }
__attribute__((noinline)) void int67() { interrupt(0x67); }
__attribute__((noinline)) void int10() { interrupt(0x10); }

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
    Image.ah = 0x02;
    Image.dl = c;
    int21();
}

__attribute__((noinline)) u8 dos_input_no_echo()
{
    Image.ah = 0x08;
    int21();
    return (u8)Image.ax;
}

void dos_buffered_input(u8* buffer)
{
    Image.ah = 0x0A;
    Image.dx = near_offset(buffer);
    int21();
}

bool dos_input_waiting()
{
    Image.ah = 0x0B;
    int21();
    return (u8)Image.ax != 0;
}

bool dos_read_input(u8* byte)
{
    Image.ah = 0x3F;
    Image.bx = 0;
    Image.cx = 1;
    Image.dx = near_offset(byte);
    return !int21() && Image.ax;
}

__attribute__((noinline)) u16 dos_device_info(u16 handle)
{
    Image.ax = 0x4400;
    Image.bx = handle;
    return int21() ? 0 : Image.dx;
}

bool ansi_driver_answers()
{
    Image.ax = 0x1A00;
    interrupt(0x2F);
    return (u8)Image.ax == 0xFF;
}

namespace {

// One video call: AX and BH (the page, or the fill attribute of a
// scroll); the caller sets any other register its function reads.
void video(u16 ax, u8 bh)
{
    Image.ax = ax;
    Image.bx = (u16)(bh << 8);
    int10();
}

u16 position_word(CellPosition at)
{
    return (u16)(at.row << 8 | at.column);
}

}  // namespace

CellPosition bios_cursor()
{
    video(0x0300, 0);
    return CellPosition{(u8)Image.dx, (u8)(Image.dx >> 8)};
}

void bios_set_cursor(CellPosition at)
{
    Image.dx = position_word(at);
    video(0x0200, 0);
}

u16 bios_read_cell()
{
    video(0x0800, 0);
    return Image.ax;
}

void bios_write_cells(u8 character, u8 attribute, u16 count)
{
    Image.al = character;
    Image.ah = 0x09;
    Image.bx = attribute;
    Image.cx = count;
    int10();
}

void bios_write_text(const CellText& text)
{
    Image.ax = 0x1300;
    Image.bx = text.attribute;
    Image.cx = text.count;
    Image.dx = position_word(text.at);
    Image.bp = near_offset(text.bytes);
    Image.es = program_segment();
    int10();
}

void bios_scroll_up(u8 lines, u8 attribute, CellPosition last)
{
    Image.cx = 0;
    Image.dx = position_word(last);
    video((u16)(0x0600 | lines), attribute);
}

void dos_select_disk(u8 drive)
{
    Image.ah = 0x0E;
    Image.dl = drive;
    int21();
}

u8 dos_current_drive()
{
    Image.ah = 0x19;
    int21();
    return (u8)Image.ax;
}

void dos_set_dta(void* area)
{
    Image.ah = 0x1A;
    Image.dx = near_offset(area);
    int21();
}

DiskFree dos_disk_free(u8 drive)
{
    Image.ah = 0x36;
    Image.dl = drive;
    int21();
    DiskFree free;
    free.sectors_per_cluster = Image.ax;
    free.free_clusters = Image.bx;
    free.bytes_per_sector = Image.cx;
    return free;
}

void dos_write(u16 handle, const void* data, u16 count)
{
    Image.ah = 0x40;
    Image.bx = handle;
    Image.cx = count;
    Image.dx = near_offset(data);
    int21();
}

void dos_current_directory(char* buffer)
{
    Image.ah = 0x47;
    Image.dx = 0;   // DL: the current drive
    Image.si = near_offset(buffer);
    int21();
}

bool dos_find_first(const char* pattern, u16 attributes)
{
    Image.ax = 0x4E00;
    Image.cx = attributes;
    Image.dx = near_offset(pattern);
    return !int21();
}

bool dos_find_next()
{
    Image.ah = 0x4F;
    return !int21();
}

DosDate dos_get_date()
{
    Image.ah = 0x2A;
    int21();
    DosDate date;
    date.year = Image.cx;
    date.month = (u8)(Image.dx >> 8);
    date.day = (u8)Image.dx;
    date.weekday = (u8)Image.ax;
    return date;
}

DosTime dos_get_time()
{
    Image.ah = 0x2C;
    int21();
    DosTime time;
    time.hour = (u8)(Image.cx >> 8);
    time.minute = (u8)Image.cx;
    time.second = (u8)(Image.dx >> 8);
    time.hundredths = (u8)Image.dx;
    return time;
}

FarAddress dos_get_vector(u8 number)
{
    Image.al = number;
    Image.ah = 0x35;
    int21();
    return Image.es_bx;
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
    Image.ah = 0x48;
    Image.bx = paragraphs;
    if (int21())
        return false;
    *segment = Image.ax;
    return true;
}

void dos_free(u16 segment)
{
    Image.ah = 0x49;
    Image.es = segment;
    int21();
}

bool dos_resize(u16 segment, u16 paragraphs)
{
    Image.ah = 0x4A;
    Image.bx = paragraphs;
    Image.es = segment;
    return !int21();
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
    Image.al = code;
    Image.ah = 0x4C;
    int21();
    __builtin_unreachable();
}

u8 ems_get_status()
{
    Image.ah = 0x40;
    int67();
    return (u8)(Image.ax >> 8);
}

u8 ems_page_counts(u16* free_pages)
{
    Image.ah = 0x42;
    int67();
    *free_pages = Image.bx;
    return (u8)(Image.ax >> 8);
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

u16 bios_ticks()
{
    return far_read16(0x0040, 0x006C);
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
