// The SDL2 build's internals: the window and its renderer, the event record,
// the keyboard state, the one font of the window and the colour palette.
// Programs need none of this; tests and tools that look behind the cell
// screen do.
#ifndef VUK_SDL_VUKSDL_INT_H
#define VUK_SDL_VUKSDL_INT_H

#include <cstdint>

#include <SDL.h>

#include "vuk/sdl/sdltxt.h"

// The window, made by VUK_Initialise and destroyed by VUK_Finish.
extern SDL_Window* VUK__hWin;
// The window's renderer; it goes with the window.
extern SDL_Renderer* VUK__sRender;
// Desktop mode of display 0, read once at start.
extern SDL_DisplayMode VUK__dispMode;
// Window width and height in pixels, read at start and at every refresh.
extern int32_t VUK__vdux;
extern int32_t VUK__vduy;
// The record that the event pump polls into.
extern SDL_Event VUK__sEvent;
// SDL's keyboard state array, one byte per scancode, non-zero while held.
extern const Uint8* VUK__pKeyState;
// The window's font: the built-in 8 x 8 font with any UDGs added.
extern SDLTXT_FontSpec VUK__sdltxt_font;
// Red, green and blue of each RGBI colour number; 8 to 15 repeat 0 to 7.
extern const uint8_t VUK__RGBI2SDL[16][3];
// The window title.
extern const char* VUK_szProg;

// The event pump of every refresh (keys.cpp): 0 when Esc or a quit request
// ended it, so that the refresh draws nothing.
int VUK__PumpEvents(void);

// A failed set-up step: error box titled with the step and showing SDL's
// error text (also written to standard error), a 1-second pause, exit
// status 1. Nothing is shut down.
[[noreturn]] void sdl_error(const char* title);

#endif
