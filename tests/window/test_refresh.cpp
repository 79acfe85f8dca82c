// The refresh, headless on SDL's dummy video driver, read back from the
// window's (software) renderer: scale, placement, palette, skipped cells,
// and the calls that refresh.
#include <gtest/gtest.h>

#include "tests/window/window_size.h"
#include "tests/window/window_test.h"

namespace {

class Refresh : public ::testing::Test {
  protected:
    void SetUp() override {
        openHeadlessWindow();
        addSolidGlyph();
    }
    void TearDown() override { VUK_Finish(); }
};

constexpr Rgb kGreen = {0, 255, 0};
constexpr Rgb kRed = {255, 0, 0};

} // namespace

// The glyph side is 8 x the smaller of w x 25 / 256 and h x 25 / 128, / 100.
TEST_F(Refresh, ScalesTheGridToTheWindowFromItsTopLeftCorner) {
    struct Case {
        int w, h, glyph;
    };
    const Case cases[] = {
        {1910, 1020, 14}, // a 1920 x 1080 desktop: scale 186
        {1014, 708, 7},   // the dummy driver's 1024 x 768 desktop: scale 99
        {800, 1000, 6},   // width decides: scale 78
        {1800, 400, 6},   // height decides: scale 78
        {1030, 520, 8},   // 100
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
        resizeWindow(c.w, c.h);
        VUK_ScreenSetXY(0, 0, kSolid, 2);
        VUK_ScreenSetXY(127, 63, kSolid, 4);
        VUK_UpdateDisplay();
        EXPECT_EQ(VUK__vdux, c.w);
        EXPECT_EQ(VUK__vduy, c.h);
        const int g = c.glyph;
        EXPECT_EQ(VUK__sdltxt_font.outWidth, g);
        EXPECT_EQ(VUK__sdltxt_font.outHeight, g);
        EXPECT_EQ(pixelAt(0, 0), kGreen);
        EXPECT_EQ(pixelAt(g - 1, g - 1), kGreen);
        EXPECT_EQ(pixelAt(g, 0), kClear);
        EXPECT_EQ(pixelAt(0, g), kClear);
        EXPECT_EQ(pixelAt(127 * g, 63 * g), kRed);
        EXPECT_EQ(pixelAt(128 * g - 1, 64 * g - 1), kRed);
        EXPECT_EQ(pixelAt(127 * g - 1, 63 * g), kClear);
        EXPECT_EQ(pixelAt(128 * g, 64 * g - 1), kClear); // strip right of the grid
        EXPECT_EQ(pixelAt(c.w - 1, c.h - 1), kClear);
    }
}

// Below 134 x 67 pixels the glyphs have no size: only the clear colour shows.
TEST_F(Refresh, TooSmallAWindowShowsOnlyTheClearColour) {
    const int sizes[][2] = {{133, 400}, {400, 66}};
    for (const auto& s : sizes) {
        SCOPED_TRACE(testing::Message() << s[0] << " x " << s[1]);
        resizeWindow(s[0], s[1]);
        for (int i = 0; i < VUK_COLUMNS * VUK_ROWS; ++i) {
            VUK_ScreenSet(static_cast<uint16_t>(i), kSolid, 7);
        }
        VUK_UpdateDisplay();
        EXPECT_EQ(VUK__sdltxt_font.outWidth, 0);
        EXPECT_EQ(pixelAt(0, 0), kClear);
        EXPECT_EQ(pixelAt(s[0] / 2, s[1] / 2), kClear);
    }
    resizeWindow(134, 67);
    VUK_UpdateDisplay();
    EXPECT_EQ(VUK__sdltxt_font.outWidth, 1);
    EXPECT_EQ(pixelAt(0, 0), (Rgb{255, 255, 255}));
}

// 8 to 15 show like 0 to 7: no bright colours, and 8 is black, not the
// clear colour.
TEST_F(Refresh, DrawsEachColourNumberFromThePalette) {
    const Rgb palette[8] = {{0, 0, 0},   {0, 0, 255},   {0, 255, 0},   {0, 255, 255},
                            {255, 0, 0}, {255, 0, 255}, {255, 255, 0}, {255, 255, 255}};
    for (uint8_t colour = 0; colour < 16; ++colour) {
        VUK_ScreenSetXY(colour, 5, kSolid, colour);
    }
    VUK_UpdateDisplay();
    const int g = VUK__sdltxt_font.outWidth;
    for (int colour = 0; colour < 16; ++colour) {
        EXPECT_EQ(pixelAt(colour * g + g / 2, 5 * g + g / 2), palette[colour % 8]) << colour;
    }
}

// The space's glyph is made solid here, so a drawn space would show.
TEST_F(Refresh, SkipsSpacesAndCodesOutsideTheFont) {
    const uint8_t solid[8] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    const uint8_t blank[8] = {};
    VUK_UDG_Init(solid, 32, 8);
    const uint8_t skipped[] = {32, 0, 10, 31, 129, 200, 255};
    for (size_t i = 0; i < sizeof skipped; ++i) {
        VUK_ScreenSetXY(static_cast<uint8_t>(2 * i), 1, skipped[i], 7);
    }
    VUK_ScreenSetXY(20, 1, 33, 7); // inside the font: drawn
    VUK_UpdateDisplay();
    const int g = VUK__sdltxt_font.outWidth;
    for (size_t i = 0; i < sizeof skipped; ++i) {
        for (int y = g; y < 2 * g; ++y) {
            for (int x = 2 * int(i) * g; x < (2 * int(i) + 1) * g; ++x) {
                ASSERT_EQ(pixelAt(x, y), kClear) << "code " << int(skipped[i]);
            }
        }
    }
    int ink = 0;
    for (int y = g; y < 2 * g; ++y) {
        for (int x = 20 * g; x < 21 * g; ++x) {
            ink += pixelAt(x, y) == Rgb{255, 255, 255};
        }
    }
    EXPECT_GT(ink, 0);
    VUK_UDG_Init(blank, 32, 8);
}

TEST_F(Refresh, FollowsAResizeAtTheNextRefresh) {
    VUK_ScreenSetXY(10, 10, kSolid, 2);
    VUK_UpdateDisplay();
    EXPECT_EQ(VUK__sdltxt_font.outWidth, 7);
    resizeWindow(1910, 1020);
    VUK_UpdateDisplay();
    EXPECT_EQ(pixelAt(10 * 14, 10 * 14), kGreen);
    EXPECT_EQ(pixelAt(11 * 14 - 1, 11 * 14 - 1), kGreen);
    EXPECT_EQ(pixelAt(11 * 14, 11 * 14), kClear);
}

// Every operation that refreshes shows a cell written after the last refresh.
TEST_F(Refresh, KeyReadersClockAndSleepsRedraw) {
    struct Case {
        const char* name;
        void (*call)();
    };
    const Case cases[] = {
        {"VUK_UpdateDisplay", [] { VUK_UpdateDisplay(); }},
        {"VUK_GetKey", [] { VUK_GetKey(); }},
        {"VUK_GetKeyDown", [] { VUK_GetKeyDown(); }},
        {"VUK_Clock", [] { VUK_Clock(); }},
        {"VUK_Sleep", [] { VUK_Sleep(0); }},
        {"VUK_FrameSync", [] { VUK_FrameSync(); }},
    };
    const int g = 7;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VUK_ScreenSetXY(3, 3, 32, 0);
        VUK_UpdateDisplay();
        ASSERT_EQ(pixelAt(3 * g, 3 * g), kClear);
        VUK_ScreenSetXY(3, 3, kSolid, 2);
        c.call();
        EXPECT_EQ(pixelAt(3 * g, 3 * g), kGreen);
    }
    EXPECT_EQ(VUK_GetKey_Shift(), 0); // no refresh of its own
}

// Esc and a quit request end the pump: that call draws nothing, the events
// behind stay queued, and the next refresh draws as usual. A quit request
// that comes after a refresh that Esc ended also ends the next pump: SDL's
// end-of-poll marker, left queued by the early end, does not hide it.
TEST_F(Refresh, EscAndQuitSkipThatCallsDrawing) {
    struct Case {
        const char* name;
        bool esc;       // Esc ends the first pump, else a quit request
        bool quitAfter; // then a quit request, else the key B
        uint8_t key;
    };
    const Case cases[] = {
        {"Esc", true, false, 27}, {"quit", false, false, 0}, {"Esc, then quit", true, true, 27}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VUK_ScreenClr();
        VUK_UpdateDisplay();
        VUK_ScreenSetXY(0, 0, kSolid, 2);
        if (c.esc) {
            pushKey(SDL_SCANCODE_ESCAPE, true);
        } else {
            pushQuit();
        }
        if (!c.quitAfter) {
            pushKey(SDL_SCANCODE_B, true);
        }
        EXPECT_EQ(VUK_GetKey(), c.key);
        EXPECT_EQ(pixelAt(0, 0), kClear);
        if (c.quitAfter) {
            pushQuit();
            EXPECT_EQ(VUK_GetKey(), 0);
            EXPECT_EQ(pixelAt(0, 0), kClear) << "the quit request's refresh drew";
            EXPECT_EQ(VUK_GetKey(), 0);
        } else {
            EXPECT_EQ(VUK_GetKey(), 'b');
        }
        EXPECT_EQ(pixelAt(0, 0), kGreen);
        pushKey(SDL_SCANCODE_B, false);
        if (c.esc) {
            pushKey(SDL_SCANCODE_ESCAPE, false);
        }
        VUK_UpdateDisplay();
    }
    EXPECT_EQ(SDL_GetWindowFlags(VUK__hWin) & SDL_WINDOW_HIDDEN, 0u);
}
