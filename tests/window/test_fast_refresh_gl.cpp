// The fast refresh in a real window on the X display that the test script
// starts (Xvfb, whose GL is Mesa's): with SDL's GL renderer, read back from
// the renderer before each present, and on the path that VUK takes by
// itself, read back from the X server. Skipped without a display.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include "tests/common/wait.h"
#include "tests/common/x11_grab.h"
#include "tests/window/window_size.h"
#include "tests/window/window_test.h"

// SDL unloads the GL libraries when it shuts down; what they still held
// would then look leaked, with no library to name. Every library stays
// mapped until the test ends.
extern "C" int dlclose(void*) {
    return 0;
}

// Under the leak checker: SDL's GL renderer leaves allocations whose only
// references sit in Mesa's threads, found on some runs and not on others,
// and whose traces end inside SDL. VUK's own allocations are traced to VUK,
// and the headless tests check every texture of the fast refresh.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libSDL2-2.0.so\n";
}

namespace {

const char* const kChoices[] = {"SDL_RENDER_DRIVER", "SDL_FRAMEBUFFER_ACCELERATION",
                                "SDL_VIDEODRIVER"};

// The window on X with the renderer hints given (name=value, or nothing).
void openX11Window(std::initializer_list<std::pair<const char*, const char*>> hints) {
    for (const char* name : kChoices) {
        unsetenv(name);
    }
    setenv("SDL_VIDEODRIVER", "x11", 1);
    for (const auto& hint : hints) {
        setenv(hint.first, hint.second, 1);
    }
    VUK__KeyHit = 0;
    VUK__LastKey = 0;
    VUK_Initialise(0, 0);
}

std::string rendererName() {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(VUK__sRender, &info) == 0 ? info.name : "";
}

// What the renderer holds now, RGBA32.
std::vector<uint32_t> readBack() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(VUK__sRender, &w, &h);
    std::vector<uint32_t> pixels(static_cast<size_t>(w) * h);
    SDL_RenderReadPixels(VUK__sRender, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), w * 4);
    return pixels;
}

// The grid drawn one way or the other and read back before the present,
// after which GL's back buffer holds nothing defined.
std::vector<uint32_t> drawn(uint8_t perCell, uint8_t* way = nullptr) {
    VUK__perCellOnly = perCell;
    VUK__DrawGrid();
    VUK__perCellOnly = 0;
    if (way != nullptr) {
        *way = VUK__lastDrawn;
    }
    std::vector<uint32_t> pixels = readBack();
    SDL_RenderPresent(VUK__sRender);
    return pixels;
}

// Where GL samples a glyph's texel exactly on its edge, which the per-cell
// glyph quads and the one grid quad may round either way: the pixel centre
// of in-cell offset o, in texels of an 8-texel cell drawn g pixels wide.
bool onTexelEdge(int o, int g) {
    const double texel = (o + 0.5) * 8 / g;
    return std::fabs(texel - std::round(texel)) < 1.0 / 64;
}

// Two pictures of glyphs g pixels wide in a window w pixels wide differ
// only where GL samples on a texel's edge, within the grid.
::testing::AssertionResult sameOffTexelEdges(const std::vector<uint32_t>& fast,
                                             const std::vector<uint32_t>& cells, int g, int w) {
    int differ = 0, offEdge = 0;
    for (size_t i = 0; i < fast.size(); ++i) {
        if (fast[i] != cells[i]) {
            const int x = static_cast<int>(i % w), y = static_cast<int>(i / w);
            ++differ;
            offEdge +=
                x >= 128 * g || y >= 64 * g || !(onTexelEdge(x % g, g) || onTexelEdge(y % g, g));
        }
    }
    if (offEdge == 0) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << offEdge << " of " << differ << " differing pixels are off the texel edges";
}

// This refresh takes the scaled way at glyphs g pixels wide, and its
// picture in a window w pixels wide differs from the per-cell refresh's
// only on the texel edges.
void expectScaledLikePerCell(int g, int w) {
    uint8_t way = 0;
    const std::vector<uint32_t> fast = drawn(0, &way);
    const std::vector<uint32_t> cells = drawn(1);
    ASSERT_EQ(way, VUK__DRAWN_SCALED);
    ASSERT_EQ(VUK__sdltxt_font.outWidth, g);
    EXPECT_TRUE(sameOffTexelEdges(fast, cells, g, w));
}

class FastRefreshGl : public ::testing::Test {
  protected:
    void SetUp() override {
        if (getenv("DISPLAY") == nullptr || *getenv("DISPLAY") == '\0') {
            GTEST_SKIP() << "no X display";
        }
        openX11Window({{"SDL_RENDER_DRIVER", "opengl"}});
        open = true;
        if (rendererName() != "opengl") {
            GTEST_SKIP() << "no GL renderer";
        }
    }
    void TearDown() override {
        if (open) {
            VUK_Finish();
        }
        for (const char* name : kChoices) {
            unsetenv(name);
        }
    }

    void fillRandomly() {
        for (int i = 0; i < VUK_COLUMNS * VUK_ROWS; ++i) {
            VUK__Vdu[i] = static_cast<uint8_t>(random());
            VUK__Colour[i] = static_cast<uint8_t>(random());
        }
    }
    void randomUdgs() {
        uint8_t rows[128];
        for (uint8_t& r : rows) {
            r = static_cast<uint8_t>(random());
        }
        VUK__sdltxt_font.numChars = 96;
        VUK_UDG_Init(rows, 128, sizeof rows);
    }

    bool open = false;
    std::mt19937 random{7};
};

struct Change {
    const char* name;
    void (*apply)(std::mt19937& random);
};

void changeCells(std::mt19937& random, int n, bool characters, bool colours) {
    for (int k = 0; k < n; ++k) {
        const int i = static_cast<int>(random() % (VUK_COLUMNS * VUK_ROWS));
        VUK__Vdu[i] = characters ? static_cast<uint8_t>(random()) : VUK__Vdu[i];
        VUK__Colour[i] = colours ? static_cast<uint8_t>(random()) : VUK__Colour[i];
    }
}

const Change kChanges[] = {
    {"one cell", [](std::mt19937& r) { changeCells(r, 1, true, true); }},
    {"a few cells", [](std::mt19937& r) { changeCells(r, 5, true, true); }},
    {"the top row", [](std::mt19937& r) { VUK_ScreenSetXY(3, 0, static_cast<uint8_t>(r()), 2); }},
    {"the bottom row",
     [](std::mt19937& r) { VUK_ScreenSetXY(90, 63, static_cast<uint8_t>(r()), 4); }},
    {"colours alone", [](std::mt19937& r) { changeCells(r, 300, false, true); }},
    {"nothing", [](std::mt19937&) {}},
    {"all cells", [](std::mt19937& r) { changeCells(r, 40000, true, true); }},
};

} // namespace

// Pixels may differ from the per-cell picture only where GL samples a
// texel exactly on its edge, at every glyph size that fits the screen and
// after every kind of change.
TEST_F(FastRefreshGl, DiffersFromThePerCellPictureOnlyAtTexelEdges) {
    const int sizes[][3] = {{14, 1910, 1020}, {1, 134, 67},   {2, 293, 128},
                            {7, 902, 462},    {8, 1024, 512}, {9, 1158, 579}};
    for (const auto& s : sizes) {
        SCOPED_TRACE(testing::Message() << s[1] << " x " << s[2]);
        resizeWindow(s[1], s[2]);
        randomUdgs();
        fillRandomly();
        for (const Change& c : kChanges) {
            SCOPED_TRACE(c.name);
            c.apply(random);
            ASSERT_NO_FATAL_FAILURE(expectScaledLikePerCell(s[0], s[1]));
        }
    }
}

// Where the font counts the newline's glyph, the glyph lands at the start
// of the next row (the last row's in the strip below the grid), and a
// change of a newline alone brings the row below into the texture again.
TEST_F(FastRefreshGl, DrawsTheNewlineAtTheStartOfTheNextRow) {
    uint8_t rows[160 * 8];
    for (uint8_t& r : rows) {
        r = static_cast<uint8_t>(random());
    }
    VUK__sdltxt_font.numChars = 96;
    VUK_UDG_Init(rows, 128, sizeof rows);
    ASSERT_EQ(VUK__sdltxt_font.numChars, 256);
    const int sizes[][3] = {{14, 1910, 1020}, {2, 293, 128}};
    for (const auto& s : sizes) {
        SCOPED_TRACE(testing::Message() << s[1] << " x " << s[2]);
        resizeWindow(s[1], s[2]);
        fillRandomly();
        VUK_ScreenSetXY(20, 30, 10, 3);
        VUK_ScreenSetXY(60, 30, 10, 12);
        VUK_ScreenSetXY(0, 31, 32, 0);
        VUK_ScreenSetXY(40, 63, 10, 9);
        struct Step {
            const char* name;
            void (*apply)();
        };
        const Step steps[] = {
            {"newlines", [] {}},
            {"one newline's colour alone", [] { VUK_ScreenSetXY(60, 30, 10, 5); }},
            {"the last row's newline moved",
             [] {
                 VUK_ScreenSetXY(40, 63, 65, 9);
                 VUK_ScreenSetXY(90, 63, 10, 14);
             }},
        };
        for (const Step& step : steps) {
            SCOPED_TRACE(step.name);
            step.apply();
            ASSERT_NO_FATAL_FAILURE(expectScaledLikePerCell(s[0], s[1]));
        }
    }
}

// What only the changed rows brought into the grid texture is what a grid
// composed afresh shows, to the pixel.
TEST_F(FastRefreshGl, UploadsOfChangedRowsShowWhatAFreshGridShows) {
    resizeWindow(1910, 1020);
    randomUdgs();
    fillRandomly();
    drawn(0);
    for (const Change& c : kChanges) {
        SCOPED_TRACE(c.name);
        c.apply(random);
        const std::vector<uint32_t> changed = drawn(0);
        // Made again, the font leaves nothing of the grid texture in use.
        SDLTXT_DestroyFont(&VUK__sdltxt_font);
        ASSERT_EQ(SDLTXT_CreateFont(VUK__sRender, &VUK__sdltxt_font), 1);
        const std::vector<uint32_t> fresh = drawn(0);
        int differ = 0;
        for (size_t i = 0; i < fresh.size(); ++i) {
            differ += changed[i] != fresh[i];
        }
        EXPECT_EQ(differ, 0);
    }
}

// By itself VUK takes the software renderer where the only GL runs on the
// CPU, and shows the window from its own surface; what the user sets wins.
TEST(RenderPathX11, SoftwareWhereTheOnlyGlRunsOnTheCpuUnlessTheUserChose) {
    if (getenv("DISPLAY") == nullptr || *getenv("DISPLAY") == '\0') {
        GTEST_SKIP() << "no X display";
    }
    openX11Window({{"SDL_RENDER_DRIVER", "opengl"}});
    typedef const unsigned char* (*GetString)(unsigned int);
    const GetString getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const std::string gl =
        getString != nullptr ? reinterpret_cast<const char*>(getString(0x1F01)) : "";
    VUK_Finish();
    const bool cpu = VUK__IsSoftwareRasteriser(gl.c_str()) != 0;
    // The renderer, and how its surface is shown: "0" from shared memory,
    // "1" through GL as the user asked, "" SDL's own choice.
    struct Case {
        std::initializer_list<std::pair<const char*, const char*>> hints;
        const char* renderer;
        const char* surface;
    };
    const Case cases[] = {
        {{}, cpu ? "software" : "opengl", cpu ? "0" : ""},
        {{{"SDL_RENDER_DRIVER", "opengl"}}, "opengl", ""},
        {{{"SDL_FRAMEBUFFER_ACCELERATION", "1"}}, "opengl", "1"},
        {{{"SDL_RENDER_DRIVER", "software"}}, "software", cpu ? "0" : ""},
        {{{"SDL_RENDER_DRIVER", "software"}, {"SDL_FRAMEBUFFER_ACCELERATION", "1"}},
         "software",
         "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "GL renderer " << gl << ", hints "
                                        << (c.hints.size() ? c.hints.begin()->first : "none"));
        openX11Window(c.hints);
        EXPECT_EQ(rendererName(), c.renderer);
        const char* surface = SDL_GetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
        EXPECT_STREQ(surface != nullptr ? surface : "", c.surface);
        VUK_Finish();
    }
    for (const char* name : kChoices) {
        unsetenv(name);
    }
}

namespace {

// The per-cell picture of the cells as they stand at the window's size,
// drawn and not presented: the surface then holds what the window must
// show.
std::vector<uint32_t> perCellPicture() {
    VUK__perCellOnly = 1;
    VUK__DrawGrid();
    VUK__perCellOnly = 0;
    return readBack();
}

// The pixels of the grab that differ from the per-cell picture, all of them
// when the sizes differ.
long differingPixels(const Picture& shown, const std::vector<uint32_t>& cells) {
    if (shown.empty() || shown.w != VUK__vdux || shown.h != VUK__vduy ||
        cells.size() != static_cast<size_t>(shown.w) * shown.h) {
        return static_cast<long>(cells.size()) + 1;
    }
    long differ = 0;
    for (int y = 0; y < shown.h; ++y) {
        for (int x = 0; x < shown.w; ++x) {
            const uint32_t p = cells[static_cast<size_t>(y) * shown.w + x];
            const Rgb c = {static_cast<uint8_t>(p), static_cast<uint8_t>(p >> 8),
                           static_cast<uint8_t>(p >> 16)};
            differ += shown.at(x, y) != c;
        }
    }
    return differ;
}

// A window of the test's own over VUK's, in a colour no picture holds, until
// the screen shows it; then it goes, and what it covered must be drawn
// again: the window system has lost those pixels of VUK's window.
void coverAndUncover(unsigned long window) {
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    XWindowAttributes at;
    ASSERT_NE(XGetWindowAttributes(display, window, &at), 0);
    int x = 0, y = 0;
    Window child = 0;
    XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child);
    XSetWindowAttributes attributes = {};
    attributes.override_redirect = True;
    attributes.background_pixel = 0xFF00FFu; // magenta on a 24-bit TrueColor screen
    const Window cover = XCreateWindow(display, DefaultRootWindow(display), x, y, at.width,
                                       at.height, 0, CopyFromParent, InputOutput, CopyFromParent,
                                       CWOverrideRedirect | CWBackPixel, &attributes);
    XMapRaised(display, cover);
    XSync(display, False);
    const Rgb magenta = {255, 0, 255};
    bool covered = false;
    for (const auto until = std::chrono::steady_clock::now() + wait_Deadline();
         !covered && std::chrono::steady_clock::now() < until;) {
        const Picture p = x11_Grab(0);
        covered = !p.empty() && p.at(x + at.width / 2, y + at.height / 2) == magenta;
    }
    XDestroyWindow(display, cover);
    XSync(display, False);
    XCloseDisplay(display);
    ASSERT_TRUE(covered) << "the cover never showed";
}

// The program's own drawing on the renderer: a rectangle over cells and
// strip.
void programFills(int x, int y) {
    SDL_SetRenderDrawColor(VUK__sRender, 200, 100, 50, 255);
    const SDL_Rect r = {x, y, 150, 100};
    SDL_RenderFillRect(VUK__sRender, &r);
}

} // namespace

// On the path VUK takes by itself, the X server shows the per-cell picture
// after every kind of change, whatever the program drew, and after the
// window was covered and uncovered or resized. A refresh that changed
// nothing sends nothing, so what the window shows then is what earlier
// refreshes sent.
TEST(RenderPathX11, TheServerShowsThePerCellPictureAfterEveryKindOfChange) {
    if (getenv("DISPLAY") == nullptr || *getenv("DISPLAY") == '\0') {
        GTEST_SKIP() << "no X display";
    }
    openX11Window({});
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    ASSERT_TRUE(SDL_GetWindowWMInfo(VUK__hWin, &info)) << SDL_GetError();
    const unsigned long xid = static_cast<unsigned long>(info.info.x11.window);
    std::mt19937 random(3);
    for (int i = 0; i < VUK_COLUMNS * VUK_ROWS; ++i) {
        VUK__Vdu[i] = static_cast<uint8_t>(33 + random() % 95);
        VUK__Colour[i] = static_cast<uint8_t>(random());
    }
    struct Step {
        const char* name;
        void (*apply)(unsigned long xid);
        bool eventually; // shown once the window's events have come in
    };
    const Step steps[] = {
        {"the first refresh, once the window is mapped", [](unsigned long) {}, true},
        {"nothing changed", [](unsigned long) {}, false},
        {"one cell", [](unsigned long) { VUK_ScreenSetXY(40, 20, 35, 4); }, false},
        {"one row",
         [](unsigned long) {
             for (uint8_t x = 0; x < VUK_COLUMNS; ++x) {
                 VUK_ScreenSetXY(x, 63, static_cast<uint8_t>(40 + x % 50), 6);
             }
         },
         false},
        {"a colour only", [](unsigned long) { VUK_ScreenSetXY(40, 20, 35, 2); }, false},
        {"every cell",
         [](unsigned long) {
             for (int i = 0; i < VUK_COLUMNS * VUK_ROWS; ++i) {
                 VUK_ScreenSet(static_cast<uint16_t>(i), static_cast<uint8_t>(33 + i % 90),
                               static_cast<uint8_t>(i % 7 + 1));
             }
         },
         false},
        {"the program drew and did not present", [](unsigned long) { programFills(1700, 850); },
         false},
        {"the program drew and presented",
         [](unsigned long) {
             programFills(100, 100);
             SDL_RenderPresent(VUK__sRender);
         },
         false},
        {"the window was covered and uncovered", [](unsigned long w) { coverAndUncover(w); }, true},
        {"the window was resized", [](unsigned long) { SDL_SetWindowSize(VUK__hWin, 1500, 800); },
         true},
        {"nothing changed at last", [](unsigned long) {}, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        s.apply(xid);
        VUK_UpdateDisplay();
        long differ = differingPixels(x11_Grab(xid), perCellPicture());
        for (const auto until = std::chrono::steady_clock::now() + wait_Deadline();
             differ != 0 && s.eventually && std::chrono::steady_clock::now() < until;) {
            VUK_Sleep(10);
            differ = differingPixels(x11_Grab(xid), perCellPicture());
        }
        EXPECT_EQ(differ, 0) << "renderer " << rendererName();
    }
    EXPECT_EQ(VUK__vdux, 1500);
    VUK_Finish();
    unsetenv("SDL_VIDEODRIVER");
}
