// The emulator under the whole runs: a vector the program meets hooked is
// entered as the CPU enters it, and a run that goes wrong in the CPU
// fails with the reason.
#include <gtest/gtest.h>

#include <cstring>

#include "floor/dos_services.h"
#include "tests/fake/fake_state.h"

namespace {

u8* at(u16 segment, u16 offset)
{
    return fake::memory() + fake::linear(segment, offset);
}

void put_code(u16 segment, u16 offset, const std::vector<u8>& code)
{
    memcpy(at(segment, offset), code.data(), code.size());
    fake::code_written(fake::linear(segment, offset), (u32)code.size());
}

// INT 10h hooked by code at B100:0000 that counts its calls, keeps the
// CS of the frame it was entered with and jumps on to the BIOS.
enum : u16 { HookSegment = 0xB100, CallCount = 0x20, FrameCs = 0x22 };
void hook_video()
{
    put_code(HookSegment, 0, {0x2E, 0xFF, 0x06, CallCount, 0x00,   // inc word [cs:20h]
                              0x55, 0x89, 0xE5,                    // push bp; mov bp, sp
                              0xFF, 0x76, 0x04,                    // push word [bp+4]
                              0x2E, 0x8F, 0x06, FrameCs, 0x00,     // pop word [cs:22h]
                              0x5D,                                // pop bp
                              0xEA, 0x65, 0xF0, 0x00, 0xF0});      // jmp far F000:F065
    memset(at(HookSegment, CallCount), 0, 4);
    at(0, 0x10 * 4)[0] = 0;
    at(0, 0x10 * 4)[1] = 0;
    at(0, 0x10 * 4)[2] = (u8)HookSegment;
    at(0, 0x10 * 4)[3] = (u8)(HookSegment >> 8);
}

TEST(Emulator, AHookedVectorIsEnteredAsTheCpuEntersIt)
{
    fake::Setup s;
    s.tail = "say \"\\#[2;3Hab\"";
    s.output = fake::Output::Console;
    s.driver = fake::Driver::None;
    fake::Result plain = fake::run(s);
    fake::Result hooked = fake::run(s, hook_video, true);
    EXPECT_EQ(hooked.failure, "");
    EXPECT_EQ(hooked.screen, plain.screen);
    EXPECT_EQ(hooked.cursor.row, plain.cursor.row);
    auto word = [&](u16 offset) {
        u32 a = fake::linear(HookSegment, offset);
        return (u16)(hooked.memory[a] | hooked.memory[a + 1] << 8);
    };
    EXPECT_GT(word(CallCount), 0);
    EXPECT_EQ(word(FrameCs), program_segment());
}

void empty_dos_vector()
{
    memset(at(0, 0x21 * 4), 0, 4);
}
void endless_loop()
{
    put_code(program_segment(), 0x100, {0xEB, 0xFE});            // jmp $
}
void undefined_instruction()
{
    put_code(program_segment(), 0x100, {0x0F, 0x0B});            // ud2
}
void halt_then_end()
{
    put_code(program_segment(), 0x100, {0xF4, 0xB8, 0x00, 0x4C, 0xCD, 0x21});
}

TEST(Emulator, WhatGoesWrongInTheCpuFailsTheRun)
{
    struct Case { void (*prepare)(); const char* failure; };
    const Case cases[] = {
        {empty_dos_vector, "INT 21h with no handler behind it"},
        {endless_loop, "the run did not end"},
        {undefined_instruction, "the CPU stopped at"},
    };
    for (const Case& c : cases) {
        fake::Result r = fake::run(fake::Setup{}, c.prepare, false);
        EXPECT_EQ(r.failure.substr(0, strlen(c.failure)), c.failure);
    }
    // A HLT waits for the next timer tick.
    fake::Setup s;
    fake::Result r = fake::run(s, halt_then_end, false);
    EXPECT_EQ(r.failure, "");
    EXPECT_GT(r.clock_hundredths, s.clock_hundredths);
    // The next run has the program's own bytes again.
    EXPECT_EQ(fake::run(s).failure, "");
}

}  // namespace
