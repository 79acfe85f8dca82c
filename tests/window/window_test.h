// Helpers for the tests of the window: the headless window, pixel
// read-back, a solid glyph, key events.
#ifndef VUK_TESTS_WINDOW_WINDOW_TEST_H
#define VUK_TESTS_WINDOW_WINDOW_TEST_H

#include <cstdint>

#include <SDL.h>

#include "tests/common/open_window.h"
#include "tests/common/rgb.h"
#include "vuk/sdl/vuksdl_int.h"
#include "vuk/vuk.h"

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
