// Real-mode programs under the CPU emulator. The self-test program is run
// twice over the same PC model, once as the .COM and once linked natively,
// and both runs must leave the model in the same state.
#include <gtest/gtest.h>

#include <algorithm>
#include <csetjmp>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "emu.h"
#include "vuk/dos/dos.h"
#include "vuk/dos/model/pcmodel.h"

int selftest_main();

namespace {

struct Snapshot {
    std::string text;
    std::vector<uint8_t> attrs;
    uint8_t cursorx, cursory, mode, background;
    uint8_t control, port61;
    uint16_t divisor;
    std::string log;
    bool exited;
    uint8_t status;
    size_t keysLeft;
};

Snapshot Take() {
    Snapshot s;
    s.text = pcm_ScreenText();
    s.attrs.assign(pcm_screen.attrs, pcm_screen.attrs + PCM_CELLS);
    s.cursorx = pcm_screen.cursorx;
    s.cursory = pcm_screen.cursory;
    s.mode = pcm_screen.mode;
    s.background = pcm_screen.background;
    s.control = pcm_speaker.control;
    s.port61 = pcm_speaker.port61;
    s.divisor = pcm_speaker.divisor;
    s.log = pcm_LogText();
    s.exited = pcm_Exited();
    s.status = pcm_ExitStatus();
    s.keysLeft = pcm_KeysWaiting();
    return s;
}

// The same machine for both runs: keys typed ahead, a key release at port
// 60h, speaker port bits the program must keep, and a tick about to wrap.
void Prepare() {
    pcm_Reset();
    pcm_TypeKeys("a");
    pcm_TypeExtended(0x48);
    pcm_TypeExtended(0x4B);
    pcm_TypeKeys("b");
    pcm_TypeExtended(0x86);
    pcm_TypeExtended(0x73);
    pcm_SetPort60(0x9E);
    pcm_SetPort61(0x30);
    pcm_SetTick(65500);
}

std::jmp_buf exitJump;

// As the .COM's start-up does: main's result becomes the exit status.
void RunNatively() {
    pcm_hooks.exit = [](uint8_t, void*) { std::longjmp(exitJump, 1); };
    pcm_hooks.exitUser = nullptr;
    if (setjmp(exitJump) == 0) {
        dos_Exit(static_cast<uint8_t>(selftest_main()));
    }
    pcm_hooks.exit = nullptr;
    pcm_hooks.exitUser = nullptr;
}

} // namespace

TEST(RealModePrograms, SelfTestLeavesTheSameMachineAsNatively) {
    Prepare();
    RunNatively();
    const Snapshot native = Take();

    Prepare();
    const EMU_Result r = emu_RunCom(SELFTEST_COM, 50000000, 20000);
    ASSERT_EQ(r.reason, EMU_EXITED) << emu_ReasonName(r.reason) << " " << r.detail;
    const Snapshot emulated = Take();

    EXPECT_TRUE(native.exited);
    EXPECT_EQ(native.status, 0) << native.text;
    EXPECT_EQ(emulated.status, 0) << emulated.text;
    EXPECT_EQ(emulated.text, native.text);
    EXPECT_EQ(emulated.attrs, native.attrs);
    EXPECT_EQ(emulated.cursorx, native.cursorx);
    EXPECT_EQ(emulated.cursory, native.cursory);
    EXPECT_EQ(emulated.mode, native.mode);
    EXPECT_EQ(emulated.background, native.background);
    EXPECT_EQ(emulated.control, native.control);
    EXPECT_EQ(emulated.port61, native.port61);
    EXPECT_EQ(emulated.divisor, native.divisor);
    EXPECT_EQ(emulated.keysLeft, native.keysLeft);
    EXPECT_EQ(emulated.log, native.log);

    // And the state itself is the one the program was written to leave.
    EXPECT_EQ(emulated.mode, 0x01);
    EXPECT_EQ(emulated.background, 1);
    EXPECT_EQ(emulated.divisor, 2620); // the last tone, 508
    EXPECT_EQ(emulated.port61, 0x33);
    EXPECT_EQ(emulated.keysLeft, 0u);
    EXPECT_EQ(pcm_ScreenRow(1).substr(0, 8), "xVUK DOS");
    EXPECT_EQ(pcm_ScreenRow(2).substr(0, 18), "line two n=65535 0");
    EXPECT_EQ(pcm_ScreenRow(9).substr(0, 23), "1227,65505,44611,54504,");
    EXPECT_EQ(pcm_CharAt(39, 24), '#');
    EXPECT_EQ(pcm_AttrAt(39, 24), 12);
    EXPECT_EQ(pcm_ScreenRow(24).substr(0, 16), "failed checks: 0");
}

TEST(RealModePrograms, ZeroInitialisedDataStartsAsZeroAndConstructorsRunAfterTheClear) {
    pcm_Reset();
    const EMU_Result r = emu_RunCom(STARTUP_COM, 10000000, 10000);
    ASSERT_EQ(r.reason, EMU_EXITED) << emu_ReasonName(r.reason) << " " << r.detail;
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(pcm_ScreenRow(0).substr(0, 4), "3007");
}

// The same program with the start-up's clearing instruction (REP STOSB)
// taken out fails: the emulator's memory is not zero where the BSS lies.
TEST(RealModePrograms, WithoutTheStartUpClearTheDataIsNotZero) {
    std::ifstream file(STARTUP_COM, std::ios::binary);
    std::vector<uint8_t> image((std::istreambuf_iterator<char>(file)),
                               std::istreambuf_iterator<char>());
    ASSERT_GT(image.size(), 64u);
    const uint8_t repStosb[] = {0xF3, 0xAA};
    const auto clear = std::search(image.begin(), image.begin() + 64, repStosb, repStosb + 2);
    ASSERT_NE(clear, image.begin() + 64) << "no clear in the start-up";
    clear[0] = 0x90; // NOP
    clear[1] = 0x90;

    pcm_Reset();
    const EMU_Result r = emu_RunImage(image.data(), image.size(), 10000000, 10000);
    ASSERT_EQ(r.reason, EMU_EXITED) << emu_ReasonName(r.reason) << " " << r.detail;
    EXPECT_EQ(r.status, 1);
}
