// The fast refresh in a real window on the X display that the test script
// starts (Xvfb, whose GL is Mesa's): with SDL's GL renderer, read back from
// the renderer before each present, and on the path that VUK takes by
// itself, read back from the X server. Skipped without a display.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include <SDL_syswm.h>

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
            uint8_t way = 0;
            const std::vector<uint32_t> fast = drawn(0, &way);
            const std::vector<uint32_t> cells = drawn(1);
            ASSERT_EQ(way, VUK__DRAWN_SCALED);
            ASSERT_EQ(VUK__sdltxt_font.outWidth, s[0]);
            const int g = s[0], w = s[1];
            int differ = 0, offEdge = 0;
            for (size_t i = 0; i < fast.size(); ++i) {
                if (fast[i] != cells[i]) {
                    const int x = static_cast<int>(i % w), y = static_cast<int>(i / w);
                    ++differ;
                    offEdge += x >= 128 * g || y >= 64 * g ||
                               !(onTexelEdge(x % g, g) || onTexelEdge(y % g, g));
                }
            }
            EXPECT_EQ(offEdge, 0) << differ << " pixels differ";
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

// On the path VUK takes by itself, the X server shows the window's pixels
// as the renderer holds them: the per-cell picture.
TEST(RenderPathX11, TheServerShowsThePerCellPicture) {
    if (getenv("DISPLAY") == nullptr || *getenv("DISPLAY") == '\0') {
        GTEST_SKIP() << "no X display";
    }
    openX11Window({});
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    ASSERT_TRUE(SDL_GetWindowWMInfo(VUK__hWin, &info)) << SDL_GetError();
    std::mt19937 random(3);
    for (int i = 0; i < VUK_COLUMNS * VUK_ROWS; ++i) {
        VUK__Vdu[i] = static_cast<uint8_t>(33 + random() % 95);
        VUK__Colour[i] = static_cast<uint8_t>(random());
    }
    const std::vector<uint32_t> cells = drawn(1);
    // Shown once the server has mapped the window and taken the picture.
    Picture shown;
    for (int attempt = 0; attempt < 40; ++attempt) {
        VUK_Sleep(25);
        shown = x11_Grab(static_cast<unsigned long>(info.info.x11.window));
        if (!shown.empty() && shown.w == VUK__vdux && shown.h == VUK__vduy &&
            shown.at(shown.w - 1, shown.h - 1) == kClear) {
            break;
        }
    }
    ASSERT_FALSE(shown.empty());
    ASSERT_EQ(shown.w, VUK__vdux);
    ASSERT_EQ(shown.h, VUK__vduy);
    int differ = 0;
    for (int y = 0; y < shown.h; ++y) {
        for (int x = 0; x < shown.w; ++x) {
            const uint32_t p = cells[static_cast<size_t>(y) * shown.w + x];
            const Rgb c = {static_cast<uint8_t>(p), static_cast<uint8_t>(p >> 8),
                           static_cast<uint8_t>(p >> 16)};
            differ += shown.at(x, y) != c;
        }
    }
    EXPECT_EQ(differ, 0) << "renderer " << rendererName();
    VUK_Finish();
    unsetenv("SDL_VIDEODRIVER");
}
