// The main loop on SDL's dummy video driver: keys, pacing and the report.
// The test program is linked with SDL_Delay wrapped, so each frame's pacing
// sleep is seen (and still taken).
#include <gtest/gtest.h>

#include <vector>

#include <SDL.h>

#include "demo/loop.h"
#include "demo/plasma.h"
#include "tests/common/open_window.h"
#include "tests/common/screen_text.h"
#include "tests/demo/plasma_start.h"
#include "vuk/vuk.h"

extern "C" void __real_SDL_Delay(Uint32 ms);

static std::vector<Uint32> delays;

extern "C" void __wrap_SDL_Delay(Uint32 ms) {
    delays.push_back(ms);
    __real_SDL_Delay(ms);
}

namespace {

class Loop : public ::testing::Test {
  protected:
    void SetUp() override {
        openHeadlessWindow();
        VUK_UDG_Init(pPix, 128, 129);
        resetPlasmaToStart();
        count.frames = 0;
        count.reportStart = now16();
        delays.clear();
    }
    void TearDown() override { VUK_Finish(); }

    static uint16_t now16() { return static_cast<uint16_t>(SDL_GetTicks() / 10); }

    // Runs one frame with the key that its key read will find.
    uint8_t frameWithKey(uint8_t key) {
        delays.clear();
        VUK__PushKey(key);
        return game_Frame(&count);
    }

    game_Count count;
};

void pushKeyEvent(SDL_Scancode scancode, Uint32 type) {
    SDL_Event e = {};
    e.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = scancode;
    e.key.keysym.sym = SDL_GetKeyFromScancode(scancode);
    SDL_PushEvent(&e);
}

} // namespace

// Esc from the keyboard: the loop clears the screen, draws one paced frame
// and returns; the report line stays blank.
TEST_F(Loop, EscFromTheKeyboardEndsTheLoop) {
    VUK_PrintStr("left over");
    tim = 77;
    pushKeyEvent(SDL_SCANCODE_ESCAPE, SDL_KEYDOWN);
    pushKeyEvent(SDL_SCANCODE_ESCAPE, SDL_KEYUP);
    game_Loop();
    EXPECT_EQ(tim, 1);
    EXPECT_EQ(px1start, 2);
    EXPECT_EQ(rowText(0), "");
    EXPECT_EQ(VUK__Vdu[VUK_COLUMNS], 135);
    EXPECT_EQ(delays, std::vector<Uint32>{20});
}

TEST_F(Loop, OnlyEscEndsTheLoop) {
    const uint8_t keys[] = {0, 'q', 'x', 13, 8, 9, 127, 26, 28, 32};
    for (uint8_t key : keys) {
        EXPECT_EQ(frameWithKey(key), 1) << "key " << int(key);
    }
    EXPECT_EQ(frameWithKey(27), 0);
    EXPECT_EQ(tim, sizeof keys + 1);
}

// A close request ends the loop after the frame whose refresh took it, as
// Esc does; a key other than Esc with it does not keep the loop going.
TEST_F(Loop, ACloseRequestEndsTheLoop) {
    tim = 5;
    SDL_Event quit = {};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    pushKeyEvent(SDL_SCANCODE_Q, SDL_KEYDOWN);
    game_Loop();
    EXPECT_EQ(tim, 1);
    EXPECT_EQ(VUK_CloseRequested(), 1);
}

// The key is read after the pacing sleep, so a space changes the frames
// after the one that read it.
TEST_F(Loop, SpaceFlipsPacingFromTheNextFrameOn) {
    ASSERT_EQ(frameWithKey(0), 1);
    EXPECT_EQ(delays, std::vector<Uint32>{20});
    ASSERT_EQ(frameWithKey(32), 1);
    EXPECT_EQ(delays, std::vector<Uint32>{20}) << "the frame that reads the space";
    EXPECT_EQ(syncframe, 0);
    ASSERT_EQ(frameWithKey(0), 1);
    EXPECT_TRUE(delays.empty());
    ASSERT_EQ(frameWithKey(32), 1);
    EXPECT_TRUE(delays.empty());
    EXPECT_EQ(syncframe, 1);
    ASSERT_EQ(frameWithKey(0), 1);
    EXPECT_EQ(delays, std::vector<Uint32>{20});
}

TEST_F(Loop, ReportsTheCountOnceMoreThanTenSecondsPassed) {
    count.frames = 487;
    count.reportStart = static_cast<uint16_t>(now16() - 900);
    ASSERT_EQ(frameWithKey(0), 1);
    EXPECT_EQ(rowText(0), "") << "not yet due";
    EXPECT_EQ(count.frames, 488);

    count.reportStart = static_cast<uint16_t>(now16() - 1100);
    ASSERT_EQ(frameWithKey(32), 1);
    EXPECT_EQ(rowText(0), "FRAME/10SEC:488  SYNC:1");
    // The reporting frame starts the next count, from a fresh clock reading.
    EXPECT_EQ(count.frames, 1);
    EXPECT_LE(static_cast<uint16_t>(now16() - count.reportStart), 50);

    // The space shows at the next report; the old line stays until then
    // while the plasma moves below it.
    for (int i = 0; i < 5; ++i) {
        ASSERT_EQ(frameWithKey(0), 1);
    }
    EXPECT_EQ(rowText(0), "FRAME/10SEC:488  SYNC:1");
    count.reportStart = static_cast<uint16_t>(now16() - 2000);
    ASSERT_EQ(frameWithKey(0), 1);
    EXPECT_EQ(rowText(0), "FRAME/10SEC:6  SYNC:0");
}

TEST_F(Loop, FrameCountWrapsAtSixteenBits) {
    count.frames = 65535;
    ASSERT_EQ(frameWithKey(0), 1);
    EXPECT_EQ(count.frames, 0);
    ASSERT_EQ(frameWithKey(0), 1);
    count.reportStart = static_cast<uint16_t>(now16() - 2000);
    ASSERT_EQ(frameWithKey(0), 1);
    EXPECT_EQ(rowText(0), "FRAME/10SEC:1  SYNC:1");
}
