// The shipped program as the fake machine loads it: the bytes of
// ZOLV.COM and, from the ELF file of the same link, the addresses of the
// resident core's parts and the memory start-up keeps. ZOLV_COM in the
// environment names another .COM (a patched copy, say); its symbols come
// from its own .elf beside it when there is one, else from the build's.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "tests/fake/fake_state.h"

namespace fake {

namespace {

std::vector<u8> read_file(const std::string& path)
{
    std::vector<u8> bytes;
    FILE* f = fopen(path.c_str(), "rb");
    if (!f) {
        fprintf(stderr, "fake machine: cannot read %s\n", path.c_str());
        abort();
    }
    u8 buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, f)) > 0)
        bytes.insert(bytes.end(), buffer, buffer + n);
    fclose(f);
    return bytes;
}

std::string com_path()
{
    const char* chosen = getenv("ZOLV_COM");
    return chosen && *chosen ? chosen : ZOLV_COM_PATH;
}

u32 little(const std::vector<u8>& b, size_t at, unsigned bytes)
{
    if (at + bytes > b.size()) {
        fprintf(stderr, "fake machine: the ELF file of ZOLV.COM is cut short\n");
        abort();
    }
    u32 v = 0;
    for (unsigned i = 0; i < bytes; ++i)
        v |= (u32)b[at + i] << (8 * i);
    return v;
}

// The value of symbol `name` in the 32-bit ELF file `elf`.
u32 symbol(const std::vector<u8>& elf, const char* name)
{
    u32 sections = little(elf, 0x20, 4);
    u32 entry_size = little(elf, 0x2E, 2), count = little(elf, 0x30, 2);
    for (u32 i = 0; i < count; ++i) {
        size_t header = sections + i * entry_size;
        if (little(elf, header + 4, 4) != 2)   // SHT_SYMTAB
            continue;
        u32 offset = little(elf, header + 0x10, 4), size = little(elf, header + 0x14, 4);
        size_t strings = sections + little(elf, header + 0x18, 4) * entry_size;
        u32 names = little(elf, strings + 0x10, 4);
        for (u32 at = offset; at + 16 <= offset + size; at += 16) {
            const char* s = reinterpret_cast<const char*>(elf.data() + names + little(elf, at, 4));
            if (strcmp(s, name) == 0)
                return little(elf, at + 4, 4);
        }
    }
    fprintf(stderr, "fake machine: ZOLV.COM's ELF file has no symbol %s\n", name);
    abort();
}

struct Image {
    std::vector<u8> bytes;
    ProgramLayout layout;
};

const Image& image()
{
    static const Image loaded = [] {
        Image i;
        std::string path = com_path();
        i.bytes = read_file(path);
        FILE* own = fopen((path + ".elf").c_str(), "rb");
        if (own)
            fclose(own);
        std::vector<u8> elf = read_file(own ? path + ".elf" : std::string(ZOLV_COM_PATH) + ".elf");
        auto at = [&](const char* name) { return (u16)symbol(elf, name); };
        i.layout = ProgramLayout{at("zolv_core_data"),
                                 at("zolv_core_keyboard_entry"),
                                 at("zolv_core_no_key_entry"),
                                 at("zolv_core_search_critical_entry"),
                                 at("break_entry"),
                                 at("critical_entry"),
                                 at("zolv_memory_paragraphs"),
                                 at("zolv_stack_bottom"),
                                 at("zolv_stack_top"),
                                 at("zolv_bss_start")};
        return i;
    }();
    return loaded;
}

}  // namespace

const std::vector<u8>& program_image() { return image().bytes; }
const ProgramLayout& program_layout() { return image().layout; }

u16 program_prefix_wanted()
{
    static const u16 wanted = [] {
        u16 bss_paragraph = (u16)(program_layout().bss_start / 16);
        u16 segment = 0x30A0;
        while ((segment + bss_paragraph) % 0x100 != 0)
            ++segment;
        return segment;
    }();
    return wanted;
}

u16 image_paragraphs()
{
    return (u16)((0x100 + program_image().size() + 15) / 16);
}

const u16 CoreDataOffset = program_layout().core_data;
const u16 CoreKeyboardEntry = program_layout().keyboard_entry;

}  // namespace fake

// Where the portable code finds the core's parts: the shipped program's.
extern "C" const CoreLayout zolv_core_layout = {
    fake::program_layout().core_data, fake::program_layout().keyboard_entry,
    fake::program_layout().no_key_entry, fake::program_layout().search_critical_entry};
