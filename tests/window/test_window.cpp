// Start-up, shut-down, the clock, UDGs, the debug box and the fatal path of
// the SDL2 build, headless on SDL's dummy video driver.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>

#include "tests/window/window_test.h"

namespace {

class Window : public ::testing::Test {
  protected:
    void SetUp() override { openHeadlessWindow(); }
    void TearDown() override { VUK_Finish(); }
};

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

TEST_F(Window, OpensAtDesktopSizeWithTitleFontAndClearedScreen) {
    EXPECT_EQ(VUK__vdux, VUK__dispMode.w - 10);
    EXPECT_EQ(VUK__vduy, VUK__dispMode.h - 60);
    int w = 0, h = 0;
    SDL_GetWindowSize(VUK__hWin, &w, &h);
    EXPECT_EQ(w, VUK__vdux);
    EXPECT_EQ(h, VUK__vduy);
    EXPECT_STREQ(SDL_GetWindowTitle(VUK__hWin), " SDL Window");
    EXPECT_TRUE(SDL_GetWindowFlags(VUK__hWin) & SDL_WINDOW_RESIZABLE);

    ASSERT_NE(VUK__sdltxt_font.pTexture, nullptr);
    EXPECT_EQ(VUK__sdltxt_font.numChars, 96);
    EXPECT_EQ(VUK__sdltxt_font.firstChar, 32);
    EXPECT_EQ(VUK__pKeyState, SDL_GetKeyboardState(nullptr));

    for (int i = 0; i < VUK_VDU_SIZE; ++i) {
        ASSERT_EQ(VUK__Vdu[i], 32) << i;
        ASSERT_EQ(VUK__Colour[i], 0) << i;
    }
    EXPECT_EQ(VUK_ink, 7);
    EXPECT_EQ(VUK_cursorx, 0);
    EXPECT_EQ(VUK_cursory, 0);
    EXPECT_EQ(VUK_GetKey(), 0);
}

TEST(WindowStubs, SoundAndJoystickDoNothing) {
    VUK_SoundInit();
    VUK_Sound(440, 10);
    VUK_SoundOff(0);
    EXPECT_EQ(VUK_GetJoystick(), 0);
}

TEST_F(Window, ClockCountsCentisecondsOfSdlTicks) {
    const uint32_t before = VUK_Clock();
    EXPECT_EQ(before, SDL_GetTicks() / 10);
    SDL_Delay(500);
    const uint32_t after = VUK_Clock();
    EXPECT_GE(after - before, 50u);
    EXPECT_LE(after - before, 75u);
}

TEST_F(Window, SleepsWaitAtLeastTheirTime) {
    uint32_t start = SDL_GetTicks();
    VUK_Sleep(120);
    EXPECT_GE(SDL_GetTicks() - start, 120u);
    start = SDL_GetTicks();
    VUK_FrameSync();
    EXPECT_GE(SDL_GetTicks() - start, 20u);
}

// The demo's shading glyphs: 129 bytes from code 128, so 16 glyphs and one
// byte of a 17th that is copied but not counted.
TEST_F(Window, UdgInitAddsGlyphsAndClearsTheScreen) {
    uint8_t rows[129];
    for (int i = 0; i < 129; ++i) {
        rows[i] = 0xFF;
    }
    rows[128] = 0x5A;
    VUK_ScreenSet(100, 'x', 3);
    VUK_Ink(4);
    VUK_GotoXY(9, 9);

    VUK_UDG_Init(rows, 128, 129);

    EXPECT_EQ(VUK__sdltxt_font.numChars, 112);
    EXPECT_EQ(VUK__sdltxt_font.custom, 1);
    ASSERT_NE(VUK__sdltxt_font.pTexture, nullptr);
    EXPECT_EQ(pDefaultFont[768 + 128], 0x5A);
    EXPECT_EQ(VUK_ScreenGet(100), 32);
    EXPECT_EQ(VUK__Colour[100], 0);
    EXPECT_EQ(VUK_ink, 7);
    EXPECT_EQ(VUK_cursorx, 0);
    EXPECT_EQ(VUK_cursory, 0);

    // Codes 128 to 143 draw, 144 (the uncounted part) does not.
    for (int code = 128; code <= 144; ++code) {
        VUK_ScreenSetXY(static_cast<uint8_t>(code - 128), 0, static_cast<uint8_t>(code), 7);
    }
    VUK_UpdateDisplay();
    const int g = VUK__sdltxt_font.outWidth;
    ASSERT_GT(g, 0);
    for (int code = 128; code <= 144; ++code) {
        const Rgb expected = code <= 143 ? Rgb{255, 255, 255} : kClear;
        EXPECT_EQ(pixelAt((code - 128) * g + g / 2, g / 2), expected) << code;
    }
    pDefaultFont[768 + 128] = 0;
}

// Each call rebuilds the font texture: the old one must go, so SDL's count of
// live allocations stays where it was after the first call.
TEST_F(Window, UdgInitToTheBitmapLimitKeepsOneFontTexture) {
    const uint8_t rows[8] = {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81};
    VUK_UDG_Init(rows, 128, 8);
    VUK_UpdateDisplay(); // the renderer's own first-frame allocations
    const int live = SDL_GetNumAllocations();
    for (int code = 129; code <= 255; ++code) {
        VUK_UDG_Init(rows, static_cast<uint16_t>(code), 8);
        ASSERT_EQ(SDL_GetNumAllocations(), live) << code;
    }
    EXPECT_EQ(VUK__sdltxt_font.numChars, 224);
    VUK_ScreenSet(0, 255, 7);
    VUK_UpdateDisplay();
    EXPECT_EQ(pixelAt(0, 0), (Rgb{255, 255, 255})); // top-left pixel of the cross
    for (int i = 768; i < 2048; ++i) {
        pDefaultFont[i] = 0;
    }
}

TEST_F(Window, RefreshesOfAFullGridAllocateNothingThatStays) {
    for (int i = 0; i < VUK_COLUMNS * VUK_ROWS; ++i) {
        VUK__Vdu[i] = static_cast<uint8_t>(33 + i % 94);
        VUK__Colour[i] = static_cast<uint8_t>(i % 16);
    }
    VUK_UpdateDisplay();
    const int live = SDL_GetNumAllocations();
    for (int i = 0; i < 50; ++i) {
        VUK_UpdateDisplay();
    }
    EXPECT_EQ(SDL_GetNumAllocations(), live);
}

// Over-long text is cut to the box's 255-byte buffer; the sanitizer build
// catches any write past it.
TEST_F(Window, DebugBoxTakesOverlongTextAndWaitsASecond) {
    const std::string text(1000, 'x');
    const auto start = std::chrono::steady_clock::now();
    VUK__DebugPrint2(text.c_str(), INT32_MIN, INT32_MAX);
    VUK__DebugPrint2("short", -1, 2);
    EXPECT_GE(secondsSince(start), 1.9);
}

TEST(WindowFatal, FailedStartShowsTitleOnStandardErrorAndExitsWithStatusOne) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EXIT(
        {
            useDummyDriver();
            setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
            VUK_Initialise(0, 0);
            std::exit(0);
        },
        ::testing::ExitedWithCode(1), "SDL_Init: .*no-such-driver");
    EXPECT_GE(secondsSince(start), 0.9);
}

// A quit request from the window is not acted on, but the signals that ask a
// program to end still end it.
TEST(WindowSignals, InterruptAndTerminateEndTheProgram) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (int signal : {SIGINT, SIGTERM}) {
        EXPECT_EXIT(
            {
                openHeadlessWindow();
                raise(signal);
                for (int i = 0; i < 100; ++i) {
                    VUK_UpdateDisplay();
                }
                std::exit(0);
            },
            ::testing::KilledBySignal(signal), "")
            << signal;
    }
}
