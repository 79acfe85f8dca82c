// Alt+Enter in the window front end, in-process on SDL's dummy video
// driver, where a window can really go full screen (under Xvfb with no
// window manager the window keeps its size). A DOS program's calls start
// the front end; the key presses are pushed as the window system would
// send them, and the program's next key read takes them. Seen from
// outside: the window's full-screen flag and size, the picture drawn again
// on the new surface, and the key, if any, that the program reads.
#include <gtest/gtest.h>

#include <SDL.h>
#include <cstdlib>
#include <cstring>

#include "vuk/dos/host/host.h"
#include "vuk/dos/window/frontend.h"
#include "vuk/dos/host/picture.h"
#include "vuk/vuk.h"

namespace {

enum { RED = 4, BLOCK = 219 };

class FullScreen : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        host_Use(&window_frontEnd);
        VUK_Initialise(0, 0); // opens the window
        // Cell 0 in red, so the picture's top left corner shows.
        VUK_ScreenSet(0, BLOCK, RED);
        VUK_GetKey();
        for (uint32_t id = 1; id < 16 && window == nullptr; ++id) {
            window = SDL_GetWindowFromID(id);
        }
        ASSERT_NE(window, nullptr);
        SDL_GetWindowSize(window, &windowedWidth, &windowedHeight);
    }

    bool isFull() const {
        return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) ==
               SDL_WINDOW_FULLSCREEN_DESKTOP;
    }

    // Pushes one key press and lets the program read keys until one comes
    // (at most a few reads): the key read, 0 for none.
    uint8_t press(SDL_Keycode key, SDL_Scancode scan, uint16_t mod, uint8_t repeat) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.windowID = SDL_GetWindowID(window);
        event.key.state = SDL_PRESSED;
        event.key.repeat = repeat;
        event.key.keysym.sym = key;
        event.key.keysym.scancode = scan;
        event.key.keysym.mod = mod;
        EXPECT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
        uint8_t read = 0;
        for (int i = 0; i < 5 && read == 0; ++i) {
            read = VUK_GetKey();
        }
        return read;
    }

    // The window's surface as the program last drew it: the colour at
    // (x, y) as 0xRRGGBB.
    uint32_t pixel(int x, int y) const {
        SDL_Surface* surface = SDL_GetWindowSurface(window);
        EXPECT_NE(surface, nullptr) << SDL_GetError();
        if (surface == nullptr || x >= surface->w || y >= surface->h) {
            return 0xFFFFFFFF;
        }
        const uint8_t* row = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch;
        uint32_t value = 0;
        std::memcpy(&value, row + x * surface->format->BytesPerPixel,
                    surface->format->BytesPerPixel);
        uint8_t r = 0, g = 0, b = 0;
        SDL_GetRGB(value, surface->format, &r, &g, &b);
        return uint32_t{r} << 16 | uint32_t{g} << 8 | b;
    }

    // The window is full screen or not, and its picture is drawn for its
    // size: cell 0's red at the picture's top left corner, black around
    // the picture. Full screen takes the desktop's size; back in the
    // window the dummy driver keeps that size (a window system gives the
    // window's own back), so only the flag tells the two apart there.
    void expectShown(bool full, const char* what) {
        SCOPED_TRACE(what);
        EXPECT_EQ(isFull(), full);
        int width = 0, height = 0;
        SDL_GetWindowSize(window, &width, &height);
        if (full) {
            SDL_DisplayMode desktop;
            ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &desktop), 0) << SDL_GetError();
            EXPECT_EQ(width, desktop.w);
            EXPECT_EQ(height, desktop.h);
        }
        const PICTURE_Place place = picture_Fit(width, height);
        EXPECT_EQ(pixel(place.x, place.y), picture_palette[RED]);
        if (place.x > 0) {
            EXPECT_EQ(pixel(place.x - 1, place.y), 0u);
        }
        if (place.y > 0) {
            EXPECT_EQ(pixel(place.x, place.y - 1), 0u);
        }
    }

    SDL_Window* window = nullptr;
    int windowedWidth = 0, windowedHeight = 0; // the size it opened at
};

TEST_F(FullScreen, AltEnterTogglesFullScreenAndTypesNothing) {
    // The dummy desktop is larger than the window, so going full screen
    // changes the size, and the picture gets a border that it had not.
    SDL_DisplayMode desktop;
    ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &desktop), 0) << SDL_GetError();
    ASSERT_TRUE(desktop.w > windowedWidth || desktop.h > windowedHeight);
    expectShown(false, "at the start");
    const PICTURE_Place start = picture_Fit(windowedWidth, windowedHeight);
    ASSERT_EQ(start.x, 0);
    ASSERT_EQ(start.y, 0);

    struct Case {
        const char* what;
        SDL_Keycode key;
        SDL_Scancode scan;
        uint16_t mod;
        uint8_t repeat;
        bool toggles;
        uint8_t read; // the key the program reads
    };
    const Case cases[] = {
        {"left Alt+Enter", SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LALT, 0, true, 0},
        {"right Alt+keypad Enter", SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, KMOD_RALT, 0, true, 0},
        {"Alt+Enter held (a repeat)", SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LALT, 1, false, 0},
        {"Enter alone", SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_NONE, 0, false, 13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(press(c.key, c.scan, c.mod, c.repeat), c.read);
        expectShown(c.toggles, "after one press");
        if (c.toggles) {
            EXPECT_EQ(press(c.key, c.scan, c.mod, c.repeat), 0);
            expectShown(false, "after the second press");
        }
    }
}

} // namespace
