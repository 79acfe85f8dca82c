// What a window shows when it shows exactly what it is sent, for the tests
// on SDL's dummy video driver, which has no window to read back. This test
// program's own SDL_RenderPresent, SDL_UpdateWindowSurface and
// SDL_UpdateWindowSurfaceRects stand in for SDL's (which they call): they
// count what VUK sends, and copy what a software renderer's window would
// get, the whole surface or the rectangles given, from the window's surface
// into a picture of the window. A window whose size changes has lost its
// pixels, as one whose contents the window system dropped.
#ifndef VUK_TESTS_WINDOW_SHOWN_H
#define VUK_TESTS_WINDOW_SHOWN_H

#include <cstdint>
#include <vector>

struct ShownWindow {
    int w = 0, h = 0;
    std::vector<uint32_t> pixels; // in the surface's own pixel format
    // Since the last shown_Count: SDL_RenderPresent and SDL_UpdateWindowSurface
    // calls (each sends the whole window), SDL_UpdateWindowSurfaceRects
    // calls, the rectangles they sent and those rectangles' pixels.
    int wholePresents = 0;
    int rectUpdates = 0;
    int rects = 0;
    long rectPixels = 0;
};

extern ShownWindow shown;

// The pixel that a lost window shows: neither the clear colour nor an ink.
constexpr uint32_t kLostPixel = 0x12345678u;

// The window has lost its pixels: every one shows kLostPixel.
void shown_Lose();
// The counts start again from zero.
void shown_Count();

#endif
