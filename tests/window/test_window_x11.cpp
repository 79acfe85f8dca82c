// A real window on the X display that the test script starts (Xvfb): the
// drawn grid as the X server shows it, and real keyboard events from xdotool,
// which alone change SDL's keyboard state array. Skipped without a display.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

#include "tests/common/wait.h"
#include "tests/common/x11_grab.h"
#include "tests/common/x11_input.h"
#include "tests/window/window_test.h"

namespace {

// The X key code of a key by its name. xdotool is given modifier keys by
// their key codes: by name it also presses the left-hand key of the same
// modifier, so Shift_R would come with Shift_L.
std::string keycode(const char* name) {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        return "0";
    }
    const int code = XKeysymToKeycode(display, XStringToKeysym(name));
    XCloseDisplay(display);
    return std::to_string(code);
}

// SDL and the GL driver unload the system libraries they opened when SDL
// shuts down. Memory that such a library still points to from its own data
// would then look leaked, and its allocation sites could not be named.
// Keeping every loaded library mapped until exit avoids both.
void keepLibrariesLoaded() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            if (info->dlpi_name != nullptr && info->dlpi_name[0] != '\0') {
                dlopen(info->dlpi_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
            }
            return 0;
        },
        nullptr);
}

class WindowX11 : public ::testing::Test {
  protected:
    void SetUp() override {
        if (getenv("DISPLAY") == nullptr || *getenv("DISPLAY") == '\0') {
            GTEST_SKIP() << "no X display";
        }
        setenv("SDL_VIDEODRIVER", "x11", 1);
        openWindowWithNoKeys();
        open = true;
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        ASSERT_TRUE(SDL_GetWindowWMInfo(VUK__hWin, &info)) << SDL_GetError();
        ASSERT_EQ(info.subsystem, SDL_SYSWM_X11);
        xid = static_cast<unsigned long>(info.info.x11.window);
        // SDL has waited for the window to be mapped; the keyboard is the
        // window's once the server says so.
        ASSERT_EQ(run("xdotool windowfocus --sync " + std::to_string(xid)), 0);
        lshift = keycode("Shift_L");
        lctrl = keycode("Control_L");
        rshift = keycode("Shift_R");
        rctrl = keycode("Control_R");
    }
    void TearDown() override {
        if (open) {
            run("xdotool keyup " + lshift + " " + lctrl + " " + rshift + " " + rctrl);
            keepLibrariesLoaded();
            VUK_Finish();
        }
        x11_RestoreInput();
    }

    static int run(const std::string& command) { return std::system(command.c_str()); }

    // Refreshes until ready() holds, up to the deadline of wait.h.
    template <class F> static bool refreshUntil(F ready) {
        const auto until = std::chrono::steady_clock::now() + wait_Deadline();
        while (std::chrono::steady_clock::now() < until) {
            VUK_Sleep(10);
            if (ready()) {
                return true;
            }
        }
        return false;
    }

    // The keys delivered, collected over refreshes until `count` have come
    // (or the deadline has passed).
    static std::string keysDelivered(size_t count) {
        std::string keys;
        refreshUntil([&keys, count] {
            const uint8_t k = VUK_GetKey();
            if (k != 0) {
                keys += static_cast<char>(k);
            }
            return keys.size() >= count;
        });
        return keys;
    }

    bool open = false;
    unsigned long xid = 0;
    std::string lshift, lctrl, rshift, rctrl;
};

} // namespace

// Xvfb's 1920 x 1080 desktop gives a 1910 x 1020 window, scale 186, 14-pixel
// glyphs.
TEST_F(WindowX11, ShowsADrawnCellAtTheScaleOfTheWindow) {
    ASSERT_EQ(VUK__dispMode.w, 1920);
    ASSERT_EQ(VUK__dispMode.h, 1080);
    EXPECT_EQ(VUK__vdux, 1910);
    EXPECT_EQ(VUK__vduy, 1020);
    EXPECT_STREQ(SDL_GetWindowTitle(VUK__hWin), " SDL Window");
    addSolidGlyph();
    VUK_ScreenSetXY(5, 3, kSolid, 5);
    VUK_ScreenSetXY(127, 63, kSolid, 6);
    VUK_UpdateDisplay();
    ASSERT_EQ(VUK__sdltxt_font.outWidth, 14);

    Picture pic;
    ASSERT_TRUE(refreshUntil([&pic, this] {
        pic = x11_Grab(xid);
        return !pic.empty() && pic.at(5 * 14, 3 * 14) == Rgb{255, 0, 255};
    }));
    ASSERT_EQ(pic.w, VUK__vdux);
    ASSERT_EQ(pic.h, VUK__vduy);
    EXPECT_EQ(pic.at(6 * 14 - 1, 4 * 14 - 1), (Rgb{255, 0, 255}));
    EXPECT_EQ(pic.at(6 * 14, 3 * 14), kClear);
    EXPECT_EQ(pic.at(5 * 14, 4 * 14), kClear);
    EXPECT_EQ(pic.at(127 * 14, 63 * 14), (Rgb{255, 255, 0}));
    EXPECT_EQ(pic.at(1792 - 1, 896 - 1), (Rgb{255, 255, 0}));
    EXPECT_EQ(pic.at(1792, 895), kClear);
    EXPECT_EQ(pic.at(1791, 896), kClear);
    EXPECT_EQ(pic.at(0, 0), kClear);
}

TEST_F(WindowX11, ShiftStateIsTheLeftShiftAndCtrlKeysOnly) {
    ASSERT_EQ(run("xdotool keydown " + lshift + " " + lctrl), 0);
    EXPECT_TRUE(refreshUntil([] { return VUK_GetKey_Shift() == 3; }));
    ASSERT_EQ(run("xdotool keyup " + lctrl), 0);
    EXPECT_TRUE(refreshUntil([] { return VUK_GetKey_Shift() == 1; }));
    ASSERT_EQ(run("xdotool keyup " + lshift + " keydown " + lctrl), 0);
    EXPECT_TRUE(refreshUntil([] { return VUK_GetKey_Shift() == 2; }));
    ASSERT_EQ(run("xdotool keyup " + lctrl), 0);
    EXPECT_TRUE(refreshUntil([] { return VUK_GetKey_Shift() == 0; }));

    ASSERT_EQ(run("xdotool keydown " + rshift + " " + rctrl), 0);
    ASSERT_TRUE(refreshUntil(
        [] { return VUK__pKeyState[SDL_SCANCODE_RSHIFT] && VUK__pKeyState[SDL_SCANCODE_RCTRL]; }));
    EXPECT_EQ(VUK_GetKey_Shift(), 0);
    ASSERT_EQ(run("xdotool keyup " + rshift + " " + rctrl), 0);
    // Modifier keys alone deliver nothing.
    EXPECT_EQ(VUK_GetKey(), 0);
}

// The keys that deliver nothing are followed by one that does: it comes
// after them, so its arrival shows that they have all been taken.
TEST_F(WindowX11, RealKeysDeliverUnshiftedCodesAndNothingAbove127) {
    ASSERT_EQ(run("xdotool keydown " + lshift + " key a keyup " + lshift), 0);
    EXPECT_EQ(keysDelivered(1), "a");
    ASSERT_EQ(run("xdotool key F1 Right KP_Enter " + lshift + " 7"), 0);
    EXPECT_EQ(keysDelivered(1), "7");
}

// Refreshes through VUK_GetKeyEx until it gives a key, up to the deadline of
// every wait; 0 when none came.
static uint16_t nextKeyEx() {
    const auto start = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - start < wait_Deadline()) {
        const uint16_t key = VUK_GetKeyEx();
        if (key != 0) {
            return key;
        }
        VUK_Sleep(10);
    }
    return 0;
}

// Real key events from the X server: each key one named code, the same
// press with nothing for VUK_GetKey; a letter as VUK_GetKey gives it.
TEST_F(WindowX11, RealCursorAndFunctionKeysGiveTheirNamedCodes) {
    const struct {
        const char* name;
        uint16_t key;
    } cases[] = {
        {"Up", VUK_KEY_UP},         {"Down", VUK_KEY_DOWN},     {"Left", VUK_KEY_LEFT},
        {"Right", VUK_KEY_RIGHT},   {"Home", VUK_KEY_HOME},     {"End", VUK_KEY_END},
        {"Prior", VUK_KEY_PAGEUP},  {"Next", VUK_KEY_PAGEDOWN}, {"Insert", VUK_KEY_INSERT},
        {"Delete", VUK_KEY_DELETE}, {"F1", VUK_KEY_F1},         {"F5", VUK_KEY_F5},
        {"F11", VUK_KEY_F11},       {"F12", VUK_KEY_F12},       {"b", 'b'},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(run(std::string("xdotool key ") + c.name), 0);
        EXPECT_EQ(nextKeyEx(), c.key) << c.name;
    }
}

// A close request from the window system, as a window manager sends it when
// the close button is pressed: from the refresh that takes it on, the
// window asks no more, and stays open.
TEST_F(WindowX11, TheCloseButtonIsAsked) {
    EXPECT_EQ(VUK_CloseRequested(), 0);
    ASSERT_TRUE(x11_RequestClose(xid));
    const auto start = std::chrono::steady_clock::now();
    while (VUK_CloseRequested() == 0 &&
           std::chrono::steady_clock::now() - start < wait_Deadline()) {
        VUK_Sleep(10);
    }
    EXPECT_EQ(VUK_CloseRequested(), 1);
    EXPECT_NE(SDL_GetWindowFlags(VUK__hWin) & SDL_WINDOW_SHOWN, 0u);
}

// A window titled through VUK_szProg is found by its title, as a script
// finds it; the default title stays for programs that set none.
TEST(WindowTitle, AProgramsTitleNamesItsWindow) {
    if (getenv("DISPLAY") == nullptr || *getenv("DISPLAY") == '\0') {
        GTEST_SKIP() << "no X display";
    }
    setenv("SDL_VIDEODRIVER", "x11", 1);
    const char* const defaultTitle = VUK_szProg;
    EXPECT_STREQ(defaultTitle, " SDL Window");
    VUK_szProg = "vuk title test";
    openWindowWithNoKeys();
    std::string failure;
    const std::string found = wait_Window(getpid(), "^vuk title test$", false, &failure);
    keepLibrariesLoaded();
    VUK_Finish();
    VUK_szProg = defaultTitle;
    ASSERT_FALSE(found.empty()) << failure;
}
