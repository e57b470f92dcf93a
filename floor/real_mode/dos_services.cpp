// Real-mode implementation of the service layer: the only C++ file with
// inline assembly. Each service fills in a register image, calls the one
// gate with AX, and has the answer's AX and carry flag back in registers,
// the other registers in the same image.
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

// The registers of one interrupt call other than AX, which travels in
// the register itself: a service sets the ones its function reads (DL
// alone for one that reads no DH; the others are loaded as they stand,
// and the function ignores them), and reads from here the ones it
// answers in.
struct Registers {
    // BX before ES, as a pointer lies in memory: the gate loads both by
    // one LES, and a pointer that comes in ES:BX reads as one FarAddress.
    union {
        struct {
            u16 bx, es;
        };
        struct {
            u8 bl, bh;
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
};

// The one register image, in the data segment rather than on each
// service's stack: each field is then reached by its address, with no
// pointer to pass or address to form.
Registers Image;

// The one gate, entered by a call with AX set: one entry for each
// interrupt this layer uses (21h, 10h, 67h, 2Fh), which names in CX the
// INT instruction to take. It loads BX, ES, CX and DX from the image
// (the two services that read SI or BP set it around their own call),
// calls that INT, stores BX, CX, DX and ES back and returns the AX of the
// answer and the carry flag, by which DOS reports failure (nothing after
// the INT changes it). Every other register, all 32 bits, is put back as
// it was (some BIOSes lose BP and DS, or the upper halves), except ECX;
// afterwards ES is DS again and the direction flag is clear, as compiled
// code expects. Each INT is a routine of its own so that one indirect
// call reaches it, where a walk of compares would test the vector.
//
// The services call the entries from their own inline assembly (call
// and call_al below), so that the compiler loads AX by 16-bit moves and
// knows that nothing but EAX and ECX changes. The entries are labels of
// the assembly that the function gate() holds; gate() itself is never
// called. Declared here as the addresses the services' calls name.
extern "C" const char zolv_dos[], zolv_video[], zolv_ems[], zolv_multiplex[];

__attribute__((used)) void gate()
{
    asm volatile(
        ".globl zolv_video, zolv_ems, zolv_multiplex, zolv_dos\n"
        "zolv_video:\n\t"
        "movw $zolv_int10, %%cx\n\t"
        "jmp 1f\n"
        "zolv_ems:\n\t"
        "movw $zolv_int67, %%cx\n\t"
        "jmp 1f\n"
        "zolv_multiplex:\n\t"
        "movw $zolv_int2f, %%cx\n\t"
        "jmp 1f\n"
        "zolv_dos:\n\t"
        "movw $zolv_int21, %%cx\n"
        "1:\tpushal\n\t"
        "pushw %%ds\n\t"
        "movw %%cx, %%di\n\t"
        "lesw %[es_bx], %%bx\n\t"
        "movw %[cx], %%cx\n\t"
        "movw %[dx], %%dx\n\t"
        "call *%%di\n\t"
        "popw %%ds\n\t"
        "movw %%bx, %[bx]\n\t"
        "movw %%cx, %[cx]\n\t"
        "movw %%dx, %[dx]\n\t"
        "movw %%es, %[es]\n\t"
        // AX goes back in the saved EAX, whose upper half stays.
        "movw %%sp, %%bp\n\t"
        "movw %%ax, 28(%%bp)\n\t"
        "pushw %%ds\n\t"
        "popw %%es\n\t"
        "popal\n\t"
        "cld\n\t"
        "ret\n"
        "zolv_int21:\n\t"
        "int $0x21\n\t"
        "ret\n"
        // Video functions here take page 0 in BH, but for the scroll,
        // whose BH is the fill attribute. Only the string write reads ES,
        // its text (ES:BP) in the program's segment: ES is DS.
        "zolv_int10:\n\t"
        "pushw %%ds\n\t"
        "popw %%es\n\t"
        "cmpb $0x06, %%ah\n\t"
        "je 2f\n\t"
        "movb $0, %%bh\n"
        "2:\tint $0x10\n\t"
        "ret\n"
        "zolv_int67:\n\t"
        "int $0x67\n\t"
        "ret\n"
        "zolv_int2f:\n\t"
        "int $0x2F\n\t"
        "ret"
        :
        : [es_bx] "m"(Image.es_bx), [bx] "m"(Image.bx), [cx] "m"(Image.cx),
          [dx] "m"(Image.dx), [es] "m"(Image.es));
    __builtin_unreachable();
}

// A call of one of the gate's entries with AH = `function` and AL = `al`
// (a constant AX is one word move): the AX of the answer, and in
// `failed` (where given) the carry flag. The compiler keeps every
// register but EAX and ECX across it.
__attribute__((always_inline)) inline u16 call_al(const char* entry, u8 function, u8 al,
                                                  bool* failed = nullptr)
{
    u16 ax;
    bool carry;
    if (__builtin_constant_p(al))
        asm volatile("movw %[ax], %%ax\n\tcall %P[entry]"
                     : "=a"(ax), "=@ccc"(carry)
                     : [ax] "i"(function << 8 | al), [entry] "i"(entry)
                     : "ecx", "memory");
    else
        asm volatile("movb %[ah], %%ah\n\tcall %P[entry]"
                     : "=a"(ax), "=@ccc"(carry)
                     : "0"(al), [ah] "i"(function), [entry] "i"(entry)
                     : "ecx", "memory");
    if (failed)
        *failed = carry;
    return ax;
}

// The same for a function that reads no AL: AL is left as it stands.
__attribute__((always_inline)) inline u16 call(const char* entry, u8 function,
                                               bool* failed = nullptr)
{
    u16 ax;
    bool carry;
    asm volatile("movb %[ah], %%ah\n\tcall %P[entry]"
                 : "=a"(ax), "=@ccc"(carry)
                 : [ah] "i"(function), [entry] "i"(entry)
                 : "ecx", "memory");
    if (failed)
        *failed = carry;
    return ax;
}

__attribute__((always_inline)) inline u16 dos(u8 function, bool* failed = nullptr)
{
    return call(zolv_dos, function, failed);
}

__attribute__((always_inline)) inline u16 dos_al(u8 function, u8 al, bool* failed = nullptr)
{
    return call_al(zolv_dos, function, al, failed);
}

u16 near_offset(const void* p)
{
    return (u16)(u32)p;
}

// An image field set to a near pointer's offset: a fixed address is one
// word move of an immediate, where the compiler first forms the 32-bit
// address in a register.
inline void set_offset(u16& field, const void* p)
{
    asm volatile("movw %w1, %0" : "=m"(field) : "ri"(p));
}

inline void set_fs(u16 segment)
{
    asm volatile("movw %0, %%fs" : : "rm"(segment));
}

}  // namespace

void dos_display_output(u8 c)
{
    Image.dl = c;
    dos(0x02);
}

u8 dos_input_no_echo()
{
    return (u8)dos(0x08);
}

void dos_buffered_input(u8* buffer)
{
    set_offset(Image.dx, buffer);
    dos(0x0A);
}

bool dos_input_waiting()
{
    return (u8)dos(0x0B) != 0;
}

u16 dos_read_input()
{
    static u8 byte;   // where DOS reads it to
    Image.bx = 0;
    Image.cx = 1;
    set_offset(Image.dx, &byte);
    bool failed;
    u16 count = dos(0x3F, &failed);
    return !failed && count ? byte : (u16)InputEnded;
}

__attribute__((noinline)) u16 dos_device_info(u16 handle)
{
    Image.bx = handle;
    bool failed;
    dos_al(0x44, 0x00, &failed);
    return failed ? 0 : Image.dx;
}

bool ansi_driver_answers()
{
    return (u8)call_al(zolv_multiplex, 0x1A, 0x00) == 0xFF;
}

namespace {

// One video call of a function that reads no AL (the page in BH is
// set by the gate); the caller sets any other register its function
// reads.
u16 video(u8 function)
{
    return call(zolv_video, function);
}

}  // namespace

CellPosition bios_cursor()
{
    video(0x03);
    return CellPosition{(u8)Image.dx, (u8)(Image.dx >> 8)};
}

void bios_set_cursor(CellPosition at)
{
    Image.dx = position_word(at);
    video(0x02);
}

u16 bios_read_cell()
{
    return video(0x08);
}

void bios_write_cells(u8 character, u8 attribute, u16 count)
{
    Image.bl = attribute;
    Image.cx = count;
    call_al(zolv_video, 0x09, character);
}

void bios_write_text(const CellText& text)
{
    Image.bl = text.attribute;
    Image.cx = text.count;
    Image.dx = position_word(text.at);
    // The text's offset goes in BP, which no operand can name: it is set
    // and put back around the call.
    asm volatile("pushw %%bp\n\t"
                 "movw %w[bytes], %%bp\n\t"
                 "movw $0x1300, %%ax\n\t"
                 "call %P[entry]\n\t"
                 "popw %%bp"
                 :
                 : [bytes] "ri"(text.bytes), [entry] "i"(zolv_video)
                 : "eax", "ecx", "memory", "cc");
}

void bios_scroll_up(u8 lines, u8 attribute, CellPosition last)
{
    Image.bh = attribute;
    Image.cx = 0;
    Image.dx = position_word(last);
    call_al(zolv_video, 0x06, lines);
}

void dos_select_disk(u8 drive)
{
    Image.dl = drive;
    dos(0x0E);
}

u8 dos_current_drive()
{
    return (u8)dos(0x19);
}

void dos_set_dta(void* area)
{
    set_offset(Image.dx, area);
    dos(0x1A);
}

DiskFree dos_disk_free(u8 drive)
{
    Image.dl = drive;
    DiskFree free;
    free.sectors_per_cluster = dos(0x36);
    free.free_clusters = Image.bx;
    free.bytes_per_sector = Image.cx;
    return free;
}

void dos_write(u16 handle, const void* data, u16 count)
{
    Image.bx = handle;
    Image.cx = count;
    set_offset(Image.dx, data);
    dos(0x40);
}

void dos_current_directory(char* buffer)
{
    Image.dx = 0;   // DL: the current drive
    // The buffer in SI, set and put back around the call.
    asm volatile("pushw %%si\n\t"
                 "movw %w[buffer], %%si\n\t"
                 "movb $0x47, %%ah\n\t"
                 "call %P[entry]\n\t"
                 "popw %%si"
                 :
                 : [buffer] "ri"(buffer), [entry] "i"(zolv_dos)
                 : "eax", "ecx", "memory", "cc");
}

bool dos_find_first(const char* pattern, u16 attributes)
{
    Image.cx = attributes;
    set_offset(Image.dx, pattern);
    bool failed;
    dos_al(0x4E, 0x00, &failed);
    return !failed;
}

bool dos_find_next()
{
    bool failed;
    dos(0x4F, &failed);
    return !failed;
}

DosDate dos_get_date()
{
    u16 ax = dos(0x2A);
    // CX and DX lie side by side in the image, as the first fields of
    // DosDate and DosTime.
    static_assert(__builtin_offsetof(Registers, dx) == __builtin_offsetof(Registers, cx) + 2,
                  "CX, then DX");
    DosDate date;
    __builtin_memcpy(&date, &Image.cx, 4);
    date.weekday = (u8)ax;
    return date;
}

DosTime dos_get_time()
{
    dos(0x2C);
    DosTime time;
    __builtin_memcpy(&time, &Image.cx, sizeof time);
    return time;
}

FarAddress dos_get_vector(u8 number)
{
    dos_al(0x35, number);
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
    Image.bx = paragraphs;
    bool failed;
    u16 allocated = dos(0x48, &failed);
    if (failed)
        return false;
    *segment = allocated;
    return true;
}

void dos_free(u16 segment)
{
    Image.es = segment;
    dos(0x49);
}

bool dos_resize(u16 segment, u16 paragraphs)
{
    Image.bx = paragraphs;
    Image.es = segment;
    bool failed;
    dos(0x4A, &failed);
    return !failed;
}

bool dos_current_program_word(FarAddress* word)
{
    // DS:SI comes back in DS: the gate has no DS, so it is read here.
    bool failed;
    u16 segment, offset;
    asm volatile(
        "pushw %%ds\n\t"
        "movw $0x5D06, %%ax\n\t"
        "clc\n\t"
        "int $0x21\n\t"
        "movw %%ds, %%bx\n\t"
        "popw %%ds"
        : "=@ccc"(failed), "=b"(segment), "=S"(offset)
        :
        : "eax", "ecx", "edx", "memory");
    word->offset = (u16)(offset + 0x10);
    word->segment = segment;
    return !failed;
}

void dos_terminate(u8 code)
{
    dos_al(0x4C, code);
    __builtin_unreachable();
}

u8 ems_get_status()
{
    return (u8)(call(zolv_ems, 0x40) >> 8);
}

u8 ems_page_counts(u16* free_pages)
{
    u16 ax = call(zolv_ems, 0x42);
    *free_pages = Image.bx;
    return (u8)(ax >> 8);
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
    // The fixed segment reaches FS through the stack: no register loaded.
    u16 ticks;
    asm volatile("pushw $0x0040\n\tpopw %%fs\n\tmovw %%fs:0x006C, %0" : "=r"(ticks));
    return ticks;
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
    // The source is in DS already: only ES is pointed elsewhere.
    u16 offset = to.offset;
    asm volatile(
        "movw %w[to], %%es\n\t"
        "rep movsb\n\t"
        "pushw %%ds\n\t"
        "popw %%es"
        : "+S"(from), "+D"(offset), "+c"(count)
        : [to] "r"(to.segment)
        : "memory");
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

// Inlined at every caller, where the length is often a constant. GCC
// warns that a function not declared inline might not be inlinable; the
// link-time optimiser sees every caller.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wattributes"
__attribute__((always_inline)) bool far_equal(u16 segment, u16 offset, const void* near, u16 count)
{
    // TEST sets the zero flag for a count of 0, which REPE CMPSB then
    // leaves alone; otherwise the flag tells the last compare.
    bool equal;
    if (__builtin_constant_p(count) && count) {
        // A fixed name: its address and length are loaded here by word
        // moves (the compiler's own are 32-bit, 5 or 6 bytes), and with
        // at least one byte REPE CMPSB itself sets the zero flag.
        asm volatile(
            "movw %w[near], %%si\n\t"
            "movw %[count], %%cx\n\t"
            "movw %w[segment], %%es\n\t"
            "repe cmpsb\n\t"
            "pushw %%ds\n\t"
            "popw %%es"
            : "+D"(offset), "=@ccz"(equal)
            : [near] "ri"(near), [count] "i"(count), [segment] "r"(segment)
            : "ecx", "esi", "memory");
        return equal;
    }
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
#pragma GCC diagnostic pop
