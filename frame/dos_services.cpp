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
        "int %[vector]\n\t"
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

extern char zolv_core_data[], zolv_core_keyboard_entry[], zolv_core_no_key_entry[],
    zolv_core_search_critical_entry[];

CoreLayout core_layout()
{
    CoreLayout layout;
    layout.data = near_offset(zolv_core_data);
    layout.keyboard_entry = near_offset(zolv_core_keyboard_entry);
    layout.no_key_entry = near_offset(zolv_core_no_key_entry);
    layout.search_critical_entry = near_offset(zolv_core_search_critical_entry);
    return layout;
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
