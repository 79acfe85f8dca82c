// What VUK's windows need of the display beyond SDL, for the SDL2 build
// and the DOS programs' window front end alike: whether the environment
// names a display at all, a clean end when the display goes away, an exit
// status that a message to a window gone at the end cannot change, and,
// under X11, the window's size as the X server has it and whether a window
// manager can make a window fill the screen.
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
// I/O-error handler, set unless the program has set one of its own; with
// it, SIGPIPE is ignored unless the program chose its own action for it, so
// that a write to a server that has gone fails rather than ends the
// process unannounced. Elsewhere nothing is done.
void display_WatchLoss(void);

// Before SDL's video starts: under X11, the server's refusal of a message
// sent to a window that no longer exists (BadWindow on SendEvent) is
// dropped, since nobody is left to read the message; every other error
// goes on to Xlib's handler, which prints it and ends the program with
// status 1. SDL wakes its event wait with such a message to its own
// window, from a second connection of its own: when the event that woke
// it ends the program (a close request, a key), the server may take the
// message only after the window was destroyed on the way out, and the
// refusal, read as SDL closes that connection, would turn the program's
// status into 1. Set unless the program has set a handler of its own;
// SDL hands on to it the errors that it does not handle itself.
// Elsewhere nothing is done.
void display_ForgiveGoneWindows(void);

// The window's size in pixels as the window system has it: under X11 the
// X server's, which differs from SDL's when a request to fill the screen
// was not carried out; elsewhere SDL's.
void display_WindowSize(SDL_Window* window, int* width, int* height);

// Whether the window system can make the window fill the screen. Under X11
// only a window manager does, and only one that says so (a running
// manager whose _NET_SUPPORTED lists _NET_WM_STATE_FULLSCREEN); without
// one SDL would take the screen's size for the window while the window
// keeps its own. Elsewhere true.
bool display_CanFillScreen(SDL_Window* window);

#endif
