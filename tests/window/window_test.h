// Helpers for the tests of the window: pixel read-back, a solid glyph, key
// events.
#ifndef VUK_TESTS_WINDOW_WINDOW_TEST_H
#define VUK_TESTS_WINDOW_WINDOW_TEST_H

#include <cstdint>
#include <cstdlib>
#include <ostream>

#include <SDL.h>

#include "vuk/sdl/vuksdl_int.h"
#include "vuk/vuk.h"

// SDL's dummy video driver and no display, so no message box can open and
// wait for a click.
inline void useDummyDriver() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
}

// A headless window with no key pending or held.
inline void openHeadlessWindow() {
    useDummyDriver();
    VUK__KeyHit = 0;
    VUK__LastKey = 0;
    VUK_Initialise(0, 0);
}

struct Rgb {
    uint8_t r, g, b;
    bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
};

inline std::ostream& operator<<(std::ostream& os, const Rgb& c) {
    return os << "(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ")";
}

// The colour the window is cleared to before the cells are drawn.
constexpr Rgb kClear = {0, 16, 32};

// One pixel of what the window's renderer holds.
inline Rgb pixelAt(int x, int y) {
    SDL_Rect rect = {x, y, 1, 1};
    uint8_t px[4] = {1, 2, 3, 4};
    if (SDL_RenderReadPixels(VUK__sRender, &rect, SDL_PIXELFORMAT_RGBA32, px, 4) != 0) {
        return {1, 2, 3}; // a colour no test expects
    }
    return {px[0], px[1], px[2]};
}

// Makes code 128 a glyph with every pixel set, so a cell holding it fills its
// whole square and its edges can be found exactly.
constexpr uint8_t kSolid = 128;
inline void addSolidGlyph() {
    static const uint8_t rows[8] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    VUK_UDG_Init(rows, kSolid, 8);
}

// Queues a key event as the keyboard would, without touching SDL's keyboard
// state array.
inline void pushKey(SDL_Scancode scancode, bool down, bool repeat = false,
                    uint16_t mod = KMOD_NONE) {
    SDL_Event e = {};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.windowID = SDL_GetWindowID(VUK__hWin);
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym.scancode = scancode;
    e.key.keysym.sym = SDL_GetKeyFromScancode(scancode);
    e.key.keysym.mod = mod;
    SDL_PushEvent(&e);
}

inline void pressAndRelease(SDL_Scancode scancode) {
    pushKey(scancode, true);
    pushKey(scancode, false);
}

inline void pushQuit() {
    SDL_Event e = {};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
}

#endif
