// VUK's window opened afresh for a test, on SDL's dummy video driver when
// the test needs a window but no display.
#ifndef VUK_TESTS_COMMON_OPEN_WINDOW_H
#define VUK_TESTS_COMMON_OPEN_WINDOW_H

#include <cstdlib>

#include "vuk/grid/namedkeys.h"
#include "vuk/vuk.h"

// SDL's dummy video driver and no display, so no message box can open and
// wait for a click.
inline void useDummyDriver() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
}

// VUK's window, on the video driver that SDL_VIDEODRIVER names, with no key
// pending or held.
inline void openWindowWithNoKeys() {
    VUK__KeyHit = 0;
    VUK__KeyHitEx = 0;
    VUK__LastKey = 0;
    VUK_Initialise(0, 0);
}

// A headless window with no key pending or held.
inline void openHeadlessWindow() {
    useDummyDriver();
    openWindowWithNoKeys();
}

#endif
