// What VUK's windows need of the display beyond SDL, for the SDL2 build
// and the DOS programs' window front end alike: whether the environment
// names a display at all.
#ifndef VUK_DISPLAY_DISPLAY_H
#define VUK_DISPLAY_DISPLAY_H

#include <SDL.h>

// True when DISPLAY or WAYLAND_DISPLAY is set (not empty), or a video
// driver is named (SDL_VIDEODRIVER, as an environment variable or a hint).
// Asks no driver anything: without any of these SDL would probe every
// driver, some of which print lines of their own, and come up with one
// that shows nothing.
bool display_Named(void);

#endif
