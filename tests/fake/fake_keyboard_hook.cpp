// The keyboard interrupt of the fake machine: the KeyFeeder's entry at a
// fixed address in the program's segment, direct writes to the interrupt
// table, and INT 16h as a child program calls it.
#include "launch/key_feeder.h"
#include "tests/fake/fake_state.h"

using namespace fake;

extern "C" u32 feeder_handler_address()
{
    return (u32)machine().program_prefix << 16 | FeederEntryOffset;
}

// A direct write into the interrupt table, as the program makes it.
void vector_write(u8 number, FarAddress handler)
{
    far_write16(0, (u16)(number * 4), handler.offset);
    far_write16(0, (u16)(number * 4 + 2), handler.segment);
}

namespace fake {

// What the entry does: the four functions it serves go to feeder_answer
// unless the key text is used up; everything else reaches the BIOS.
KeyboardAnswer int16(u8 function)
{
    KeyboardAnswer a = {function, 0, false, false, {0, 0}};
    FarAddress v = dos_get_vector(0x16);
    u32 entry = feeder_handler_address();
    bool ours = v.offset == (u16)entry && v.segment == (u16)(entry >> 16);
    if (ours && (function & 0xEE) == 0) {
        u32 answer = feeder_answer(function);
        if (!(answer & FeederPassOn)) {
            a.ax = (u16)answer;
            a.fed = true;
            a.zero_flag = (function & 1) && !(answer & FeederKeyWaiting);
            a.vector_after = dos_get_vector(0x16);
            return a;
        }
    }
    if (ours)
        v = PreviousKeyboardHandler;   // passed on
    if (v.segment != BiosSegment || v.offset != BiosKeyboardOffset)
        fail("INT 16h reached no handler");
    a.ax = BiosKeyWord;
    a.zero_flag = function & 1;   // the real keyboard has nothing waiting
    a.vector_after = dos_get_vector(0x16);
    return a;
}

}  // namespace fake
