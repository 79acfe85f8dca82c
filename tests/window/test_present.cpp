// What the refresh sends the window on the fast refresh's exact way,
// headless on SDL's dummy video driver: the picture of a window that shows
// exactly what it is sent (shown.h) must be the per-cell picture after
// every kind of change, whatever the program drew and whenever the window
// lost its pixels; and a refresh that changed nothing sends nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

#include "tests/window/shown.h"
#include "tests/window/window_size.h"
#include "tests/window/window_test.h"

namespace {

// The window's surface, as it stands, in its own pixel format.
std::vector<uint32_t> surfacePixels() {
    SDL_RenderFlush(VUK__sRender);
    const SDL_Surface* surface = SDL_GetWindowSurface(VUK__hWin);
    std::vector<uint32_t> pixels(static_cast<size_t>(surface->w) * surface->h);
    for (int y = 0; y < surface->h; ++y) {
        std::memcpy(&pixels[static_cast<size_t>(y) * surface->w],
                    static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch,
                    static_cast<size_t>(surface->w) * 4);
    }
    return pixels;
}

// The per-cell picture of the cells as they stand, drawn into the surface
// and not presented: the surface then holds what the window must show.
std::vector<uint32_t> perCellPicture() {
    VUK__perCellOnly = 1;
    VUK__DrawGrid();
    VUK__perCellOnly = 0;
    return surfacePixels();
}

// Counts the pixels that differ and names the first.
::testing::AssertionResult showsPerCellPicture() {
    const std::vector<uint32_t> cells = perCellPicture();
    if (shown.pixels.size() != cells.size()) {
        return ::testing::AssertionFailure() << "the window is " << shown.w << " x " << shown.h;
    }
    size_t differ = 0, first = 0;
    for (size_t i = 0; i < cells.size(); ++i) {
        if (shown.pixels[i] != cells[i] && differ++ == 0) {
            first = i;
        }
    }
    if (differ == 0) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << differ << " pixels differ, the first at (" << first % shown.w << ", "
           << first / shown.w << ")" << (shown.pixels[first] == kLostPixel ? ", never sent" : "");
}

void pushWindowEvent(uint8_t event) {
    SDL_Event e = {};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = SDL_GetWindowID(VUK__hWin);
    e.window.event = event;
    SDL_PushEvent(&e);
}

// What the program draws between two refreshes: a filled rectangle over
// cells and strip, and text.
void programDraws() {
    SDL_SetRenderDrawColor(VUK__sRender, 200, 100, 50, 255);
    const SDL_Rect r = {1700, 850, 150, 100};
    SDL_RenderFillRect(VUK__sRender, &r);
    SDLTXT_SetCursorPos(300, 300);
    SDLTXT_PrintStr("over the grid");
}

class Present : public ::testing::Test {
  protected:
    void SetUp() override {
        openHeadlessWindow();
        resizeWindow(1910, 1020);
        addSolidGlyph();
        for (int i = 0; i < VUK_COLUMNS * VUK_ROWS; ++i) {
            VUK__Vdu[i] = static_cast<uint8_t>(32 + random() % 100);
            VUK__Colour[i] = static_cast<uint8_t>(random());
        }
    }
    void TearDown() override { VUK_Finish(); }

    std::mt19937 random{5};
};

} // namespace

// Each step follows the one before, as in a program: the cells, the
// program's drawing, window events and sizes, and the window that lost its
// pixels. After each refresh the window shows the per-cell picture.
TEST_F(Present, TheWindowShowsThePerCellPictureAfterEveryKindOfChange) {
    struct Step {
        const char* name;
        void (*apply)(std::mt19937& random);
        bool lost;                      // the window lost its pixels first
        uint8_t event;                  // a window event then, if not 0
        uint8_t way = VUK__DRAWN_EXACT; // how the refresh draws
    };
    const auto nothing = [](std::mt19937&) {};
    const Step steps[] = {
        {"the first refresh", nothing, true, 0},
        {"nothing changed", nothing, false, 0},
        {"one cell", [](std::mt19937&) { VUK_ScreenSetXY(40, 20, kSolid, 4); }, false, 0},
        {"one row",
         [](std::mt19937& r) {
             for (uint8_t x = 0; x < VUK_COLUMNS; ++x) {
                 VUK_ScreenSetXY(x, 63, static_cast<uint8_t>(33 + r() % 90), 6);
             }
         },
         false, 0},
        {"a colour only", [](std::mt19937&) { VUK_ScreenSetXY(40, 20, kSolid, 2); }, false, 0},
        {"every cell",
         [](std::mt19937& r) {
             for (int i = 0; i < VUK_COLUMNS * VUK_ROWS; ++i) {
                 VUK_ScreenSet(static_cast<uint16_t>(i), static_cast<uint8_t>(r()),
                               static_cast<uint8_t>(r()));
             }
         },
         false, 0},
        {"the program drew and did not present", [](std::mt19937&) { programDraws(); }, false, 0},
        {"the program drew and presented",
         [](std::mt19937&) {
             programDraws();
             SDL_RenderPresent(VUK__sRender);
         },
         false, 0},
        // Its drawing is what the surface will hold anyway: only the cell
        // tells that the window shows something else.
        {"the program drew a cell's new glyph, then the cell changed",
         [](std::mt19937&) {
             SDLTXT_SetColor(255, 0, 255);
             SDLTXT_SetCursorPos(~7, ~9);
             SDLTXT_PrintChar(kSolid);
             VUK_ScreenSetXY(7, 9, kSolid, 5);
         },
         false, 0},
        {"shown", nothing, true, SDL_WINDOWEVENT_SHOWN},
        {"exposed", nothing, true, SDL_WINDOWEVENT_EXPOSED},
        {"restored", nothing, true, SDL_WINDOWEVENT_RESTORED},
        {"its size changed", nothing, true, SDL_WINDOWEVENT_SIZE_CHANGED},
        {"resized", nothing, true, SDL_WINDOWEVENT_RESIZED},
        {"the font made again",
         [](std::mt19937&) {
             SDLTXT_DestroyFont(&VUK__sdltxt_font);
             VUK__sdltxt_font.custom = 1;
             SDLTXT_CreateFont(VUK__sRender, &VUK__sdltxt_font);
         },
         true, 0},
        {"drawn cell by cell (a viewport set)",
         [](std::mt19937&) {
             const SDL_Rect view = {30, 20, 1800, 950};
             SDL_RenderSetViewport(VUK__sRender, &view);
         },
         false, 0, VUK__DRAWN_PER_CELL},
        {"the viewport gone", [](std::mt19937&) { SDL_RenderSetViewport(VUK__sRender, nullptr); },
         false, 0},
        {"another window size, the same glyphs", [](std::mt19937&) { resizeWindow(1800, 1000); },
         false, 0},
        {"another glyph size", [](std::mt19937&) { resizeWindow(2000, 1100); }, false, 0},
        {"nothing changed at last", nothing, false, 0},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << s.name << (s.lost ? ", the window lost" : ""));
        if (s.lost) {
            shown_Lose();
        }
        s.apply(random);
        if (s.event != 0) {
            pushWindowEvent(s.event);
        }
        VUK_UpdateDisplay();
        ASSERT_EQ(VUK__lastDrawn, s.way);
        EXPECT_TRUE(showsPerCellPicture());
    }
}

// A refresh that changed nothing sends the window nothing, however often it
// comes; one that changed a little sends that and no more; only a refresh
// that changed everything sends the whole window, as one rectangle.
TEST_F(Present, SendsOnlyWhatChangedAndNothingWhenNothingDid) {
    VUK_UpdateDisplay();
    const int g = VUK__sdltxt_font.outWidth;
    ASSERT_EQ(g, 14);
    struct Case {
        const char* name;
        void (*apply)();
        long pixels; // what the refresh sends
    };
    const Case cases[] = {
        {"nothing changed", [] {}, 0},
        {"one cell", [] { VUK_ScreenSetXY(3, 5, kSolid, 1); }, 14 * 14},
        {"one cell's colour", [] { VUK_ScreenSetXY(3, 5, kSolid, 3); }, 14 * 14},
        {"two cells side by side",
         [] {
             VUK_ScreenSetXY(9, 5, kSolid, 1);
             VUK_ScreenSetXY(10, 5, kSolid, 1);
         },
         2 * 14 * 14},
        {"a point the program drew in a cell",
         [] {
             SDL_SetRenderDrawColor(VUK__sRender, 1, 2, 3, 255);
             SDL_RenderDrawPoint(VUK__sRender, 100, 200);
         },
         14 * 14},
        {"a point the program drew below the grid",
         [] {
             SDL_SetRenderDrawColor(VUK__sRender, 1, 2, 3, 255);
             SDL_RenderDrawPoint(VUK__sRender, 1905, 1015);
         },
         (1910 - 128 * 14) * (1020 - 64 * 14)},
        // Solid, in an ink that no cell had: every cell shows otherwise.
        {"every cell",
         [] {
             for (int i = 0; i < VUK_COLUMNS * VUK_ROWS; ++i) {
                 VUK_ScreenSet(static_cast<uint16_t>(i), kSolid,
                               static_cast<uint8_t>((VUK__Colour[i] + 1) & 7));
             }
         },
         128 * 14 * 64 * 14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.apply();
        shown_Count();
        VUK_UpdateDisplay();
        EXPECT_EQ(shown.wholePresents, 0);
        EXPECT_EQ(shown.rectPixels, c.pixels);
        EXPECT_EQ(shown.rects, c.pixels > 0 ? 1 : 0);
        EXPECT_EQ(shown.rectUpdates, c.pixels > 0 ? 1 : 0);
        shown_Count();
        for (int i = 0; i < 5; ++i) {
            VUK_UpdateDisplay();
            VUK_GetKey();
            VUK_Clock();
            VUK_Sleep(0);
        }
        EXPECT_EQ(shown.wholePresents + shown.rectUpdates, 0) << "then nothing changed";
    }
}

// Where the user asked SDL to pace presents to the display, every refresh
// presents through SDL_RenderPresent, which keeps the pace.
TEST(PresentPaced, EveryRefreshPresentsThroughSdlWhereTheUserAskedForVsync) {
    setenv("SDL_RENDER_VSYNC", "1", 1);
    openHeadlessWindow();
    shown_Count();
    for (int i = 0; i < 3; ++i) {
        VUK_UpdateDisplay();
        EXPECT_EQ(VUK__lastDrawn, VUK__DRAWN_EXACT);
    }
    EXPECT_EQ(shown.wholePresents, 3);
    EXPECT_EQ(shown.rectUpdates, 0);
    VUK_Finish();
    unsetenv("SDL_RENDER_VSYNC");
}
