// Screen grabs from the X display that the test script starts: a window's
// pixels, or the whole screen's, as the X server holds them.
#ifndef VUK_TESTS_COMMON_X11_GRAB_H
#define VUK_TESTS_COMMON_X11_GRAB_H

#include <cstdint>
#include <vector>

#include "tests/common/rgb.h"

// Pixels in RGB order, row by row from the top left, 3 bytes each.
struct Picture {
    int w = 0, h = 0;
    std::vector<uint8_t> rgb;

    bool empty() const { return rgb.empty(); }
    Rgb at(int x, int y) const {
        const size_t i = (static_cast<size_t>(y) * w + x) * 3;
        return {rgb[i], rgb[i + 1], rgb[i + 2]};
    }
};

// The pixels of an X window (0: the root window, the whole screen) on the
// display that DISPLAY names. Empty when there is no display, or the window
// does not exist or is not mapped. Safe beside a program's own connection:
// a refusal from the server fails only the grab.
Picture x11_Grab(unsigned long window);

#endif
