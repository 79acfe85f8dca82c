// The emulator runner over tiny hand-assembled programs: what reaches the
// PC model, how runs end, and the memory a program finds.
#include <gtest/gtest.h>

#include <vector>

#include "emu.h"
#include "vuk/dos/model/pcmodel.h"

namespace {

class Emu : public ::testing::Test {
  protected:
    void SetUp() override { pcm_Reset(); }
    void TearDown() override { pcm_Reset(); }

    static EMU_Result Run(const std::vector<uint8_t>& code, uint64_t budget = 100000) {
        return emu_RunImage(code.data(), code.size(), budget, 5000);
    }
};

} // namespace

TEST_F(Emu, ExitStatusAndRegistersReachTheModel) {
    // mov ax,4C07h / mov bx,1234h / int 21h
    const EMU_Result r = Run({0xB8, 0x07, 0x4C, 0xBB, 0x34, 0x12, 0xCD, 0x21});
    EXPECT_EQ(r.reason, EMU_EXITED) << r.detail;
    EXPECT_EQ(r.status, 7);
    EXPECT_TRUE(pcm_Exited());
    ASSERT_EQ(pcm_Log().size(), 1u);
    EXPECT_EQ(pcm_Log()[0], "int 21 ax=4c07 bx=1234 cx=0000 dx=0000 -> ax=4c07");
}

TEST_F(Emu, ReturnFromTheProgramEndsItWithStatusZero) {
    const EMU_Result r = Run({0xC3}); // ret to the INT 20h at PSP:0
    EXPECT_EQ(r.reason, EMU_EXITED) << r.detail;
    EXPECT_EQ(r.status, 0);
}

TEST_F(Emu, MemoryOutsideTheProgramIsNotZero) {
    // mov al,[0180h] (past the 7-byte image) / mov ah,4Ch / int 21h
    const EMU_Result r = Run({0xA0, 0x80, 0x01, 0xB4, 0x4C, 0xCD, 0x21});
    ASSERT_EQ(r.reason, EMU_EXITED) << r.detail;
    EXPECT_EQ(r.status, EMU_FILL);
    uint8_t byte = 0;
    ASSERT_TRUE(emu_ReadMemory(EMU_SEGMENT * 16 + 0x100, &byte, 1));
    EXPECT_EQ(byte, 0xA0);
}

TEST_F(Emu, PortsGoThroughTheModel) {
    pcm_SetPort60(0x9E);
    pcm_SetPort61(0x30);
    const EMU_Result r = Run({
        0xB0, 0xB6, 0xE6, 0x43, // mov al,B6h / out 43h,al
        0xB0, 0x4B, 0xE6, 0x42, // mov al,4Bh / out 42h,al
        0xB0, 0x05, 0xE6, 0x42, // mov al,05h / out 42h,al
        0xE4, 0x61, 0x0C, 0x03, // in al,61h / or al,3
        0xE6, 0x61,             // out 61h,al
        0xE4, 0x60,             // in al,60h
        0xB4, 0x4C, 0xCD, 0x21, // mov ah,4Ch / int 21h
    });
    ASSERT_EQ(r.reason, EMU_EXITED) << r.detail;
    EXPECT_EQ(r.status, 0x9E);
    EXPECT_EQ(pcm_SpeakerDivisor(), 0x054B);
    EXPECT_EQ(pcm_speaker.port61, 0x33);
    EXPECT_TRUE(pcm_SpeakerSounding());
    const std::vector<std::string> expected = {"out 43 b6",
                                               "out 42 4b",
                                               "out 42 05",
                                               "in 61 -> 30",
                                               "out 61 33",
                                               "in 60 -> 9e",
                                               "int 21 ax=4c9e bx=0000 cx=0000 dx=0000 -> ax=4c9e"};
    EXPECT_EQ(pcm_Log(), expected);
}

TEST_F(Emu, EachReadOfTheTickWordTakesTheModelsTick) {
    pcm_SetTick(0x1234);
    const EMU_Result r = Run({
        0xB8, 0x40, 0x00,       // mov ax,40h
        0x8E, 0xE0,             // mov fs,ax
        0x64, 0xA1, 0x6C, 0x00, // mov ax,fs:[6Ch]
        0x64, 0xA1, 0x6C, 0x00, // mov ax,fs:[6Ch]
        0xB4, 0x4C, 0xCD, 0x21, // mov ah,4Ch / int 21h (status = low byte)
    });
    ASSERT_EQ(r.reason, EMU_EXITED) << r.detail;
    EXPECT_EQ(r.status, 0x35);
    ASSERT_GE(pcm_Log().size(), 2u);
    EXPECT_EQ(pcm_Log()[0], "peek 0040:006c -> 1234");
    EXPECT_EQ(pcm_Log()[1], "peek 0040:006c -> 1235");
}

TEST_F(Emu, KeysTypedFromTheIdleHookReachAWaitingRead) {
    pcm_hooks.idle = [](void*) { pcm_TypeKeys("k"); };
    pcm_hooks.idleUser = nullptr;
    // mov ah,08h / int 21h / mov ah,4Ch / int 21h
    const EMU_Result r = Run({0xB4, 0x08, 0xCD, 0x21, 0xB4, 0x4C, 0xCD, 0x21});
    ASSERT_EQ(r.reason, EMU_EXITED) << r.detail;
    EXPECT_EQ(r.status, 'k');
}

TEST_F(Emu, TheIdleHookCanStopTheRun) {
    static int polls;
    polls = 0;
    pcm_hooks.idle = [](void*) {
        if (++polls == 3) {
            emu_Stop();
        }
    };
    pcm_hooks.idleUser = nullptr;
    // again: mov ah,0Bh / int 21h / jmp again
    const EMU_Result r = Run({0xB4, 0x0B, 0xCD, 0x21, 0xEB, 0xFA});
    EXPECT_EQ(r.reason, EMU_STOPPED) << r.detail;
    EXPECT_EQ(polls, 3);
    EXPECT_FALSE(pcm_Exited());
}

TEST_F(Emu, RunsThatCannotFinishSayWhy) {
    struct Case {
        const char* name;
        std::vector<uint8_t> code;
        EMU_Reason reason;
    };
    const Case cases[] = {
        {"endless loop", {0xEB, 0xFE}, EMU_BUDGET},
        {"unmodelled interrupt", {0xCD, 0x13}, EMU_FAULT},
        {"invalid instruction", {0x0F, 0x0B}, EMU_FAULT},
        // mov ax,[dword 1000000h]: far beyond the megabyte
        {"read outside memory", {0x67, 0xA1, 0x00, 0x00, 0x00, 0x01}, EMU_FAULT},
    };
    for (const Case& c : cases) {
        pcm_Reset();
        const EMU_Result r = Run(c.code, 10000);
        EXPECT_EQ(r.reason, c.reason)
            << c.name << ": " << emu_ReasonName(r.reason) << " " << r.detail;
        EXPECT_FALSE(r.detail.empty()) << c.name;
    }
}

TEST_F(Emu, AMissingFileIsALoadFailure) {
    const EMU_Result r = emu_RunCom("/nonexistent/NOPE.COM", 1000, 0);
    EXPECT_EQ(r.reason, EMU_LOAD_FAILED);
}
