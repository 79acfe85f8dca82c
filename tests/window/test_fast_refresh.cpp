// The fast refresh against the per-cell refresh, headless on SDL's dummy
// video driver (the software renderer): the window's pixels read back after
// each must be the same, over window sizes and kinds of change; the
// contract around the drawing (SDLTXT's state, the program's drawing, the
// renderer's state) must be kept; and where the fast refresh cannot match,
// it must leave the refresh to the per-cell drawing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <vector>

#include "tests/window/window_size.h"
#include "tests/window/window_test.h"

namespace {

struct Picture {
    int w = 0, h = 0;
    std::vector<uint32_t> pixels; // RGBA32
};

Picture grab() {
    Picture p;
    SDL_GetRendererOutputSize(VUK__sRender, &p.w, &p.h);
    p.pixels.assign(static_cast<size_t>(p.w) * p.h, 0);
    SDL_RenderReadPixels(VUK__sRender, nullptr, SDL_PIXELFORMAT_RGBA32, p.pixels.data(), p.w * 4);
    return p;
}

// Counts the pixels that differ and names the first.
::testing::AssertionResult samePicture(const Picture& a, const Picture& b) {
    if (a.w != b.w || a.h != b.h) {
        return ::testing::AssertionFailure() << "sizes differ";
    }
    size_t differ = 0, first = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i) {
        if (a.pixels[i] != b.pixels[i] && differ++ == 0) {
            first = i;
        }
    }
    if (differ == 0) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << differ << " of " << a.pixels.size() << " pixels differ, the first at (" << first % a.w
           << ", " << first / a.w << ")";
}

// The same state drawn by the fast refresh and then cell by cell; `way` is
// how the fast one must have drawn.
::testing::AssertionResult fastMatchesCells(uint8_t way) {
    VUK__perCellOnly = 0;
    VUK_UpdateDisplay();
    const uint8_t drawn = VUK__lastDrawn;
    const Picture fast = grab();
    VUK__perCellOnly = 1;
    VUK_UpdateDisplay();
    const Picture cells = grab();
    VUK__perCellOnly = 0;
    if (drawn != way) {
        return ::testing::AssertionFailure()
               << "drawn by way " << int(drawn) << ", not " << int(way);
    }
    return samePicture(fast, cells);
}

class FastRefresh : public ::testing::Test {
  protected:
    void SetUp() override { openHeadlessWindow(); }
    void TearDown() override {
        VUK__perCellOnly = 0;
        VUK_Finish();
    }

    // Any code, any colour number (above 15 too), in every cell.
    void fillRandomly() {
        for (int i = 0; i < VUK_COLUMNS * VUK_ROWS; ++i) {
            VUK__Vdu[i] = static_cast<uint8_t>(random());
            VUK__Colour[i] = static_cast<uint8_t>(random());
        }
    }
    void changeCells(int n, bool characters, bool colours) {
        for (int k = 0; k < n; ++k) {
            const int i = static_cast<int>(random() % (VUK_COLUMNS * VUK_ROWS));
            if (characters) {
                VUK__Vdu[i] = static_cast<uint8_t>(random());
            }
            if (colours) {
                VUK__Colour[i] = static_cast<uint8_t>(random());
            }
        }
    }
    // Sixteen random UDGs for codes 128 to 143 (which clears the grid). Each
    // call would add 16 to the font's count of glyphs, which would soon
    // reach the newline's code: the count goes back to the built-in 96.
    void randomUdgs() {
        VUK__sdltxt_font.numChars = 96;
        uint8_t rows[128];
        for (uint8_t& r : rows) {
            r = static_cast<uint8_t>(random());
        }
        VUK_UDG_Init(rows, 128, sizeof rows);
    }

    std::mt19937 random{12};
};

// A font of the program's own: 96 random glyphs from code 32.
struct OwnFont {
    uint8_t bitmap[96 * 8];
    SDLTXT_FontSpec spec = {};

    void make(std::mt19937& random) {
        for (uint8_t& b : bitmap) {
            b = static_cast<uint8_t>(random());
        }
        SDLTXT_DestroyFont(&spec);
        spec = {1, bitmap, 8, 8, 8, 8, 96, 32, 100, nullptr};
        ASSERT_EQ(SDLTXT_CreateFont(VUK__sRender, &spec), 1);
    }
};

// VUK's own font made current again, its UDGs kept.
void makeVukFontCurrent() {
    SDLTXT_DestroyFont(&VUK__sdltxt_font);
    VUK__sdltxt_font.custom = 1;
    ASSERT_EQ(SDLTXT_CreateFont(VUK__sRender, &VUK__sdltxt_font), 1);
}

} // namespace

// Glyphs of every size the issue lists, with strips of the clear colour
// right of and below the grid at some, after each kind of change. The
// window keeps its size from one case to the next, so each case is also a
// resize.
TEST_F(FastRefresh, ShowsThePerCellPictureAtEverySizeAfterEveryChange) {
    struct Size {
        int glyph, w, h;
    };
    const Size sizes[] = {{14, 1910, 1020},   {0, 120, 60},         {1, 134, 67},
                          {2, 256 + 37, 128}, {7, 902, 451 + 11},   {8, 1024, 512},
                          {9, 1158, 579},     {16, 2048, 1024 + 5}, {23, 2950, 1475},
                          {40, 5120, 2560},   {14, 1792, 896}};
    for (const Size& s : sizes) {
        SCOPED_TRACE(testing::Message() << s.w << " x " << s.h);
        resizeWindow(s.w, s.h);
        randomUdgs();
        fillRandomly();
        const uint8_t way = s.glyph > 0 ? VUK__DRAWN_EXACT : VUK__DRAWN_PER_CELL;
        EXPECT_TRUE(fastMatchesCells(way)) << "random cells";
        ASSERT_EQ(VUK__sdltxt_font.outWidth, s.glyph);

        changeCells(1, true, true);
        EXPECT_TRUE(fastMatchesCells(way)) << "one cell";
        changeCells(5, true, true);
        EXPECT_TRUE(fastMatchesCells(way)) << "a few cells";
        changeCells(300, false, true);
        EXPECT_TRUE(fastMatchesCells(way)) << "colours alone";
        fillRandomly();
        EXPECT_TRUE(fastMatchesCells(way)) << "all cells";
        VUK_UpdateDisplay();
        EXPECT_TRUE(fastMatchesCells(way)) << "nothing";

        // New glyphs for the same codes; the grid is cleared, then refilled.
        randomUdgs();
        EXPECT_TRUE(fastMatchesCells(way)) << "a new VUK_UDG_Init, grid cleared";
        fillRandomly();
        EXPECT_TRUE(fastMatchesCells(way)) << "a new VUK_UDG_Init";

        // The program's own font made current, then made again in the same
        // record with new glyphs (its texture may well get the same address).
        OwnFont own;
        own.make(random);
        EXPECT_TRUE(fastMatchesCells(way)) << "the program's font";
        own.make(random);
        EXPECT_TRUE(fastMatchesCells(way)) << "the program's font made again";
        SDLTXT_DestroyFont(&own.spec);
        makeVukFontCurrent();
        EXPECT_TRUE(fastMatchesCells(way)) << "VUK's font current again";
    }
}

// After a refresh, SDLTXT's cursor and colour are where the per-cell loop
// leaves them: a glyph printed right after lands in the same place and in
// the same colour, whichever way drew.
TEST_F(FastRefresh, LeavesSdltxtsCursorAndColourAsTheCellLoopDoes) {
    addSolidGlyph();
    struct Case {
        const char* name;
        int cell;     // the last cell that is not a space; -1: none
        uint8_t code; // what it holds
    };
    const Case cases[] = {
        {"no cell drawn", -1, 32},
        {"last cell of the grid", 8191, kSolid},
        {"a cell mid-grid", 1300, 65},
        {"a code the font lacks", 4000, 200},
        {"a code below the font", 777, 31},
        {"a newline", 2000, 10},
        {"a newline in the last cell", 8191, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Picture pictures[2];
        uint8_t mods[2][3];
        for (int perCell = 0; perCell < 2; ++perCell) {
            VUK_ScreenClr();
            VUK_ScreenSetXY(3, 2, kSolid, 2);
            if (c.cell >= 0) {
                VUK_ScreenSet(static_cast<uint16_t>(c.cell), c.code, 5);
            }
            SDLTXT_SetCursorPos(5, 7);
            SDLTXT_SetColor(1, 2, 3);
            VUK__perCellOnly = static_cast<uint8_t>(perCell);
            VUK_UpdateDisplay();
            SDL_GetTextureColorMod(VUK__sdltxt_font.pTexture, &mods[perCell][0], &mods[perCell][1],
                                   &mods[perCell][2]);
            SDLTXT_PrintChar(kSolid);
            SDLTXT_PrintChar(kSolid);
            pictures[perCell] = grab();
        }
        VUK__perCellOnly = 0;
        EXPECT_TRUE(samePicture(pictures[0], pictures[1]));
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(mods[0][k], mods[1][k]) << k;
        }
    }
}

// Whatever the program drew on the renderer between two refreshes is
// covered by the next, presented or not; the renderer's draw colour is left
// as the per-cell refresh leaves it, and its blend mode as the program set
// it.
TEST_F(FastRefresh, CoversWhatTheProgramDrewAndKeepsTheRenderersState) {
    addSolidGlyph();
    fillRandomly();
    for (int present = 0; present < 2; ++present) {
        SCOPED_TRACE(present ? "drawn and presented" : "drawn");
        VUK_UpdateDisplay();
        SDL_SetRenderDrawBlendMode(VUK__sRender, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(VUK__sRender, 200, 100, 50, 255);
        SDL_RenderFillRect(VUK__sRender, nullptr);
        SDLTXT_SetCursorPos(0, 0);
        SDLTXT_PrintStr("over the grid");
        if (present) {
            SDL_RenderPresent(VUK__sRender);
        }
        EXPECT_TRUE(fastMatchesCells(VUK__DRAWN_EXACT));
        uint8_t r = 0, g = 0, b = 0, a = 0;
        SDL_GetRenderDrawColor(VUK__sRender, &r, &g, &b, &a);
        EXPECT_EQ(r, 0);
        EXPECT_EQ(g, 16);
        EXPECT_EQ(b, 32);
        EXPECT_EQ(a, 255);
        SDL_BlendMode mode = SDL_BLENDMODE_NONE;
        SDL_GetRenderDrawBlendMode(VUK__sRender, &mode);
        EXPECT_EQ(mode, SDL_BLENDMODE_BLEND);
    }
}

// What the fast refresh could not show as the per-cell drawing does is left
// to it.
TEST_F(FastRefresh, LeavesToThePerCellDrawingWhatItCannotMatch) {
    fillRandomly();
    SDLTXT_FontSpec none = {};
    struct Case {
        const char* name;
        void (*set)(SDLTXT_FontSpec*);
        void (*undo)(SDLTXT_FontSpec*);
    };
    const Case cases[] = {
        {"a viewport",
         [](SDLTXT_FontSpec*) {
             const SDL_Rect r = {10, 20, 900, 600};
             SDL_RenderSetViewport(VUK__sRender, &r);
         },
         [](SDLTXT_FontSpec*) { SDL_RenderSetViewport(VUK__sRender, nullptr); }},
        {"a clip rectangle",
         [](SDLTXT_FontSpec*) {
             const SDL_Rect r = {10, 20, 300, 200};
             SDL_RenderSetClipRect(VUK__sRender, &r);
         },
         [](SDLTXT_FontSpec*) { SDL_RenderSetClipRect(VUK__sRender, nullptr); }},
        {"a render scale", [](SDLTXT_FontSpec*) { SDL_RenderSetScale(VUK__sRender, 2, 2); },
         [](SDLTXT_FontSpec*) { SDL_RenderSetScale(VUK__sRender, 1, 1); }},
        {"the font at half alpha",
         [](SDLTXT_FontSpec*) { SDL_SetTextureAlphaMod(VUK__sdltxt_font.pTexture, 128); },
         [](SDLTXT_FontSpec*) { SDL_SetTextureAlphaMod(VUK__sdltxt_font.pTexture, 255); }},
        {"the font scaled linearly",
         [](SDLTXT_FontSpec*) {
             SDL_SetTextureScaleMode(VUK__sdltxt_font.pTexture, SDL_ScaleModeLinear);
         },
         [](SDLTXT_FontSpec*) {
             SDL_SetTextureScaleMode(VUK__sdltxt_font.pTexture, SDL_ScaleModeNearest);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.set(&none);
        EXPECT_TRUE(fastMatchesCells(VUK__DRAWN_PER_CELL));
        c.undo(&none);
        EXPECT_TRUE(fastMatchesCells(VUK__DRAWN_EXACT));
    }
}

// Where the font counts the newline's glyph, a cell holding code 10 shows
// nothing and the glyph lands at the start of the next row, under that
// row's first cell, in the colour of the row's last newline; the last row's
// lands in the strip below the grid, or nowhere without one. The fast
// refresh shows it so, after changes that reach a first cell only through
// the row above: VUK's font at its full 256 glyphs, and a font of the
// program's own whose codes start at 0.
TEST_F(FastRefresh, DrawsTheNewlineAtTheStartOfTheNextRowAsTheCellLoopDoes) {
    uint8_t rows[160 * 8];
    for (uint8_t& b : rows) {
        b = static_cast<uint8_t>(random());
    }
    SDLTXT_FontSpec fromZero = {1, rows, 8, 8, 8, 8, 128, 0, 100, nullptr};
    struct Change {
        const char* name;
        void (*apply)();
    };
    const Change changes[] = {
        {"newlines in many colours in one row, none in the next's first cell",
         [] {
             for (uint8_t column = 3; column < VUK_COLUMNS; column += 17) {
                 VUK_ScreenSetXY(column, 30, 10, column);
             }
             VUK_ScreenSetXY(0, 31, 32, 0);
         }},
        {"the last of them in another colour", [] { VUK_ScreenSetXY(122, 30, 10, 13); }},
        {"the newlines taken away",
         [] {
             for (uint8_t column = 0; column < VUK_COLUMNS; ++column) {
                 VUK_ScreenSetXY(column, 30, 65, 2);
             }
         }},
        {"a newline in the last row", [] { VUK_ScreenSetXY(77, 63, 10, 12); }},
        {"another one after it", [] { VUK_ScreenSetXY(99, 63, 10, 4); }},
        {"the last row's taken away",
         [] {
             VUK_ScreenSetXY(77, 63, 66, 12);
             VUK_ScreenSetXY(99, 63, 66, 12);
         }},
        {"a newline in the first cell of a row under one",
         [] {
             VUK_ScreenSetXY(5, 11, 10, 6);
             VUK_ScreenSetXY(0, 12, 10, 9);
         }},
    };
    // Sizes with and without a strip below the grid, one of one pixel row.
    const int sizes[][2] = {{1910, 1020}, {1024, 512}, {134, 68}, {293, 128}, {902, 462}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(testing::Message() << size[0] << " x " << size[1]);
        resizeWindow(size[0], size[1]);
        for (int own = 0; own < 2; ++own) {
            SCOPED_TRACE(own ? "the program's font from code 0" : "VUK's font at 256 glyphs");
            if (own) {
                ASSERT_EQ(SDLTXT_CreateFont(VUK__sRender, &fromZero), 1);
            } else {
                VUK__sdltxt_font.numChars = 96;
                VUK_UDG_Init(rows, 128, sizeof rows);
                ASSERT_EQ(VUK__sdltxt_font.numChars, 256);
            }
            fillRandomly();
            EXPECT_TRUE(fastMatchesCells(VUK__DRAWN_EXACT)) << "random cells";
            for (const Change& c : changes) {
                c.apply();
                EXPECT_TRUE(fastMatchesCells(VUK__DRAWN_EXACT)) << c.name;
            }
            if (own) {
                SDLTXT_DestroyFont(&fromZero);
                makeVukFontCurrent();
            }
        }
    }
}

// A colour number above 15 draws as the number modulo 16, both ways, and
// reads nothing outside the 16-entry palette (the sanitizer build checks).
TEST_F(FastRefresh, ColoursAbove15DrawAsTheirNumberModulo16) {
    addSolidGlyph();
    const Rgb palette[8] = {{0, 0, 0},   {0, 0, 255},   {0, 255, 0},   {0, 255, 255},
                            {255, 0, 0}, {255, 0, 255}, {255, 255, 0}, {255, 255, 255}};
    const uint8_t colours[] = {16, 17, 23, 31, 34, 100, 143, 200, 254, 255};
    for (size_t i = 0; i < sizeof colours; ++i) {
        VUK_ScreenSetXY(static_cast<uint8_t>(2 * i), 4, kSolid, colours[i]);
    }
    for (int perCell = 0; perCell < 2; ++perCell) {
        SCOPED_TRACE(perCell ? "per cell" : "fast");
        VUK__perCellOnly = static_cast<uint8_t>(perCell);
        VUK_UpdateDisplay();
        const int g = VUK__sdltxt_font.outWidth;
        for (size_t i = 0; i < sizeof colours; ++i) {
            EXPECT_EQ(pixelAt(int(2 * i) * g + g / 2, 4 * g + g / 2), palette[colours[i] % 16 % 8])
                << int(colours[i]);
        }
    }
}

TEST(RenderPath, KnowsTheRasterisersThatRunOnTheCpu) {
    struct Case {
        const char* name;
        int software;
    };
    const Case cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", 1},
        {"softpipe", 1},
        {"Software Rasterizer", 1},
        {"Mesa X11 swrast", 1},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", 0},
        {"NVIDIA GeForce RTX 3060/PCIe/SSE2", 0},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0)", 0},
        {"", 0},
        {nullptr, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VUK__IsSoftwareRasteriser(c.name), c.software) << (c.name ? c.name : "null");
    }
}

// Without a display named, and no driver asked for by name, set-up ends
// before SDL looks for a driver, with one line that says what to do. Asked
// for by name, a driver that shows nothing runs.
TEST(WindowFatal, NoDisplayIsASetUpFailureUnlessADriverIsNamed) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            unsetenv("SDL_VIDEODRIVER");
            unsetenv("DISPLAY");
            setenv("WAYLAND_DISPLAY", "", 1);
            VUK_Initialise(0, 0);
            std::exit(0);
        },
        ::testing::ExitedWithCode(1),
        "^test_window: no display: set DISPLAY or WAYLAND_DISPLAY, or SDL_VIDEODRIVER=dummy to "
        "run without a window\n$");
    EXPECT_EXIT(
        {
            unsetenv("DISPLAY");
            unsetenv("WAYLAND_DISPLAY");
            setenv("SDL_VIDEODRIVER", "offscreen", 1);
            VUK_Initialise(0, 0);
            VUK_UpdateDisplay();
            // Set-up passed. Ended at once: the off-screen driver's EGL
            // libraries leave allocations that the leak check would report.
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}
