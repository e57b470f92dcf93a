// Real-mode implementation of the service layer: the only C++ file with
// inline assembly. Each service fills a register image, calls the
// interrupt through one gate and reads the answer back.
#include "frame/dos_services.h"

namespace {

// The register image of one interrupt call. The gate addresses it by its
// symbol, so the assembly needs no register or stack operand.
struct Registers {
    u16 ax, bx, cx, dx, si, di, es, flags;   // offsets 0, 2, ... 14
};
Registers regs asm("zolv_regs") __attribute__((used));

enum { CarryFlag = 0x0001 };

// Loads the image, calls INT `Vector`, stores the image back and puts ES
// back to DS, as compiled code expects.
template <u8 Vector>
inline void intcall()
{
    asm volatile(
        "movw zolv_regs+12, %%ax\n\t"
        "movw %%ax, %%es\n\t"
        "movw zolv_regs+0, %%ax\n\t"
        "movw zolv_regs+2, %%bx\n\t"
        "movw zolv_regs+4, %%cx\n\t"
        "movw zolv_regs+6, %%dx\n\t"
        "movw zolv_regs+8, %%si\n\t"
        "movw zolv_regs+10, %%di\n\t"
        // Some BIOSes lose BP and DS in their video services.
        "pushw %%bp\n\t"
        "pushw %%ds\n\t"
        "int %[vector]\n\t"
        "popw %%ds\n\t"
        "popw %%bp\n\t"
        "pushfw\n\t"
        "popw zolv_regs+14\n\t"
        "movw %%ax, zolv_regs+0\n\t"
        "movw %%bx, zolv_regs+2\n\t"
        "movw %%cx, zolv_regs+4\n\t"
        "movw %%dx, zolv_regs+6\n\t"
        "movw %%si, zolv_regs+8\n\t"
        "movw %%di, zolv_regs+10\n\t"
        "movw %%es, zolv_regs+12\n\t"
        "pushw %%ds\n\t"
        "popw %%es\n\t"
        "cld"
        : "+m"(regs)
        : [vector] "i"(Vector)
        : "eax", "ebx", "ecx", "edx", "esi", "edi", "memory", "cc");
}

// Most services are INT 21h: one out-of-line copy of the gate serves them.
__attribute__((noinline)) void int21(u16 ax)
{
    regs.ax = ax;
    intcall<0x21>();
}

u16 near_offset(const void* p)
{
    return (u16)(u32)p;
}

bool carry()
{
    return regs.flags & CarryFlag;
}

inline void set_fs(u16 segment)
{
    asm volatile("movw %0, %%fs" : : "rm"(segment));
}

}  // namespace

// The exec gate in exec_call.S: saves SS:SP, calls 4B00h, restores them
// and DS/ES. Returns 1 when DOS reported failure.
extern "C" u16 exec_call(u16 path, u16 parameter_block);

void dos_display_output(u8 c)
{
    regs.dx = c;
    int21(0x0200);
}

u8 dos_input_no_echo()
{
    int21(0x0800);
    return (u8)regs.ax;
}

void dos_buffered_input(u8* buffer)
{
    regs.dx = near_offset(buffer);
    int21(0x0A00);
}

bool dos_input_waiting()
{
    int21(0x0B00);
    return (u8)regs.ax != 0;
}

u16 dos_device_info(u16 handle)
{
    regs.bx = handle;
    regs.dx = 0;
    int21(0x4400);
    return carry() ? 0 : regs.dx;
}

bool ansi_driver_answers()
{
    regs.ax = 0x1A00;
    intcall<0x2F>();
    return (u8)regs.ax == 0xFF;
}

namespace {

// BH is the page, or the fill attribute of a scroll.
__attribute__((noinline)) void int10(u16 ax, u8 bh)
{
    regs.ax = ax;
    regs.bx = (u16)(bh << 8);
    intcall<0x10>();
}

u16 position_word(CellPosition at)
{
    return (u16)(at.row << 8 | at.column);
}

}  // namespace

CellPosition bios_cursor(u8 page)
{
    int10(0x0300, page);
    return CellPosition{(u8)(regs.dx >> 8), (u8)regs.dx};
}

void bios_set_cursor(u8 page, CellPosition at)
{
    regs.dx = position_word(at);
    int10(0x0200, page);
}

u16 bios_read_cell(u8 page)
{
    int10(0x0800, page);
    return regs.ax;
}

void bios_write_cells(u8 page, u8 character, u8 attribute, u16 count)
{
    regs.cx = count;
    regs.ax = (u16)(0x0900 | character);
    regs.bx = (u16)(page << 8 | attribute);
    intcall<0x10>();
}

void bios_scroll_up(u8 lines, u8 attribute, CellPosition last)
{
    regs.cx = 0;
    regs.dx = position_word(last);
    int10((u16)(0x0600 | lines), attribute);
}

void bios_beep()
{
    int10(0x0E07, 0);
}

void dos_select_disk(u8 drive)
{
    regs.dx = drive;
    int21(0x0E00);
}

u8 dos_current_drive()
{
    int21(0x1900);
    return (u8)regs.ax;
}

void dos_set_dta(void* area)
{
    regs.dx = near_offset(area);
    int21(0x1A00);
}

DiskFree dos_disk_free(u8 drive)
{
    regs.dx = drive;
    int21(0x3600);
    DiskFree free;
    free.sectors_per_cluster = regs.ax;
    free.free_clusters = regs.bx;
    free.bytes_per_sector = regs.cx;
    return free;
}

void dos_current_directory(char* buffer)
{
    regs.dx = 0;
    regs.si = near_offset(buffer);
    int21(0x4700);
}

bool dos_find_first(const char* pattern, u16 attributes)
{
    regs.cx = attributes;
    regs.dx = near_offset(pattern);
    int21(0x4E00);
    return !carry();
}

bool dos_find_next()
{
    int21(0x4F00);
    return !carry();
}

DosDate dos_get_date()
{
    int21(0x2A00);
    DosDate date;
    date.year = regs.cx;
    date.month = (u8)(regs.dx >> 8);
    date.day = (u8)regs.dx;
    date.weekday = (u8)regs.ax;
    return date;
}

DosTime dos_get_time()
{
    int21(0x2C00);
    DosTime time;
    time.hour = (u8)(regs.cx >> 8);
    time.minute = (u8)regs.cx;
    time.second = (u8)(regs.dx >> 8);
    time.hundredths = (u8)regs.dx;
    return time;
}

FarAddress dos_get_vector(u8 number)
{
    int21((u16)(0x3500 | number));
    FarAddress address;
    address.offset = regs.bx;
    address.segment = regs.es;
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
    regs.bx = paragraphs;
    int21(0x4800);
    if (carry())
        return false;
    *segment = regs.ax;
    return true;
}

void dos_free(u16 segment)
{
    regs.es = segment;
    int21(0x4900);
}

bool dos_resize(u16 segment, u16 paragraphs)
{
    regs.es = segment;
    regs.bx = paragraphs;
    int21(0x4A00);
    return !carry();
}

FarAddress dos_list_of_lists()
{
    int21(0x5200);
    FarAddress address;
    address.offset = regs.bx;
    address.segment = regs.es;
    return address;
}

bool dos_exec(const char* path, u16 environment, const u8* tail,
              const u8* first_fcb, const u8* second_fcb)
{
    // The 14-byte parameter block of 4B00h: environment, then far
    // pointers to the tail and the two FCBs, all in this segment.
    static u16 block[7];
    u16 segment = program_segment();
    block[0] = environment;
    block[1] = near_offset(tail);
    block[2] = segment;
    block[3] = near_offset(first_fcb);
    block[4] = segment;
    block[5] = near_offset(second_fcb);
    block[6] = segment;
    return exec_call(near_offset(path), near_offset(block)) == 0;
}

u16 dos_child_return_code()
{
    int21(0x4D00);
    return regs.ax;
}

void dos_terminate(u8 code)
{
    int21((u16)(0x4C00 | code));
    __builtin_unreachable();
}

u8 ems_get_status()
{
    regs.ax = 0x4000;
    intcall<0x67>();
    return (u8)(regs.ax >> 8);
}

u8 ems_page_counts(u16* free_pages)
{
    regs.ax = 0x4200;
    intcall<0x67>();
    *free_pages = regs.bx;
    return (u8)(regs.ax >> 8);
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

u8 far_read8(u16 segment, u16 offset)
{
    u8 value;
    set_fs(segment);
    asm volatile("movb %%fs:%1, %0"
                 : "=q"(value)
                 : "m"(*(const u8*)(u32)offset));
    return value;
}

u16 far_read16(u16 segment, u16 offset)
{
    u16 value;
    set_fs(segment);
    asm volatile("movw %%fs:%1, %0"
                 : "=r"(value)
                 : "m"(*(const u16*)(u32)offset));
    return value;
}

void far_write8(u16 segment, u16 offset, u8 value)
{
    set_fs(segment);
    asm volatile("movb %1, %%fs:%0"
                 : "+m"(*(u8*)(u32)offset)
                 : "qi"(value)
                 : "memory");
}

void far_write16(u16 segment, u16 offset, u16 value)
{
    set_fs(segment);
    asm volatile("movw %1, %%fs:%0"
                 : "+m"(*(u16*)(u32)offset)
                 : "ri"(value)
                 : "memory");
}

void far_copy(u16 to_segment, u16 to_offset, u16 from_segment,
              u16 from_offset, u16 count)
{
    while (count--)
        far_write8(to_segment, to_offset++, far_read8(from_segment, from_offset++));
}

void far_to_near(void* to, u16 from_segment, u16 from_offset, u16 count)
{
    u8* p = (u8*)to;
    while (count--)
        *p++ = far_read8(from_segment, from_offset++);
}

void near_to_far(u16 to_segment, u16 to_offset, const void* from, u16 count)
{
    const u8* p = (const u8*)from;
    while (count--)
        far_write8(to_segment, to_offset++, *p++);
}
