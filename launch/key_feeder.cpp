#include "launch/key_feeder.h"

#include "environment/dos_memory.h"
#include "floor/dos_services.h"
#include "text/decimal.h"

namespace {

enum : u8 { KeyboardVector = 0x16, BreakVector = 0x23 };

// The key word (or PauseWord) of the element at `p`; moves `p` past it.
// `p` must not be at the text's NUL.
u16 take_element(const char*& p)
{
    u16 word = (u8)*p++;
    if (word == '\\') {
        if (*p == '\\')
            ++p;
        else if (is_digit(*p))
            word = (u16)digits_value(p);   // 300 stays the pause
        else
            word = 0;
    }
    return word;
}

// Whether `vector` can be no live handler: it leads into this program's
// own block, which was free memory before ZOLV was loaded, or to a ZOLV
// core's keyboard entry (known by the signature before it) whose block
// no longer belongs to it: left by a ZOLV that died hooked.
bool stale(FarAddress vector)
{
    // The paragraph of the linear address: at most 10FFEh, so the
    // difference wraps to a large number below the block.
    u32 paragraph = vector.segment + (vector.offset >> 4);
    if (paragraph - program_segment() < program_paragraphs())
        return true;
    // The signature, as launch/resident_core.S puts it before the entry.
    static const char Signature[4] = {'Z', 'K', 'F', '1'};
    return far_equal(vector.segment, (u16)(vector.offset - 4), Signature, sizeof Signature) &&
           header_of(vector.segment).owner() != vector.segment;
}

}  // namespace

void feeder_prepare(const char* text, ResidentCore& core)
{
    const CoreLayout& layout = zolv_core_layout;
    u16 count = 0;
    while (*text && count < KeyWordCapacity)
        core.keys[count++] = take_element(text);
    core.next_key = (u16)(layout.data + __builtin_offsetof(ResidentCore, keys));
    core.keys_end = (u16)(core.next_key + 2 * count);
    core.stack_top = (u16)(core.keys_end + CORE_STACK_BYTES);
    core.paragraphs = (u16)((core.stack_top + 15u) / 16);   // from the prefix
    core.pause_counter = 0;
    core.in_chain = 1;

    FarAddress found = dos_get_vector(KeyboardVector);
    core.given_back = found;
    core.previous_keyboard = found;
    if (stale(found))
        core.previous_keyboard = FarAddress{layout.no_key_entry, program_segment()};
    core.previous_break = dos_get_vector(BreakVector);
    core.no_program = 0;
    if (!dos_current_program_word(&core.current_program))
        core.current_program = FarAddress{
            (u16)(layout.data + __builtin_offsetof(ResidentCore, no_program)),
            program_segment()};
}
