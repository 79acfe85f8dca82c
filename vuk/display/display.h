// What VUK's windows need of the display beyond SDL, for the SDL2 build
// and the DOS programs' window front end alike: whether the environment
// names a display at all, and a clean end when the display goes away.
//
// The few Xlib calls are looked up in the libX11 that SDL has loaded, so
// nothing here links a library of its own.
#ifndef VUK_DISPLAY_DISPLAY_H
#define VUK_DISPLAY_DISPLAY_H

#include <SDL.h>

// True when DISPLAY or WAYLAND_DISPLAY is set (not empty), or a video
// driver is named (SDL_VIDEODRIVER, as an environment variable or a hint).
// Asks no driver anything: without any of these SDL would probe every
// driver, some of which print lines of their own, and come up with one
// that shows nothing.
bool display_Named(void);

// After SDL's video has started: once the connection to the display is
// lost, the program ends with status 1 and one line on standard error,
// "<program>: the display <name> went away", and nothing calls SDL or the
// display again (no exit handler runs). Under X11 this is the connection's
// I/O-error handler, set unless the program has set one of its own;
// elsewhere nothing is done.
void display_WatchLoss(void);

#endif
