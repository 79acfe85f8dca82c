// The SDL2 build's internals: the window and its renderer, the event record,
// the keyboard state, the one font of the window and the colour palette.
// Programs need none of this; tests and tools that look behind the cell
// screen do.
#ifndef VUK_SDL_VUKSDL_INT_H
#define VUK_SDL_VUKSDL_INT_H

#include <cstdint>

#include <SDL.h>

#include "vuk/grid/palette.h"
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

// How a refresh drew the grid: cell by cell (the reference), or by the fast
// refresh's exact way (software renderer) or scaled way (GL and others).
enum { VUK__DRAWN_PER_CELL = 0, VUK__DRAWN_EXACT = 1, VUK__DRAWN_SCALED = 2 };
// 1: every refresh draws cell by cell, for tests and benchmarks to compare
// against. 0 (at start): the fast refresh wherever it can.
extern uint8_t VUK__perCellOnly;
// How the last refresh that drew drew the grid.
extern uint8_t VUK__lastDrawn;

// What a refresh draws, between its event pump and its present (refresh.cpp):
// the window's size and the font's scale taken afresh, the window cleared and
// the whole grid drawn, by the fast refresh where it can and cell by cell
// otherwise. Tests read the pixels back before a present.
void VUK__DrawGrid(void);
// The per-cell drawing (refresh.cpp): clear the window, then for every
// non-space cell set SDLTXT's colour and cursor and print the glyph.
void VUK__DrawCells(void);
// The fast drawing (grid.cpp): the window cleared and the whole grid drawn,
// as VUK__DrawCells would, with SDLTXT's cursor and colour left as it would
// leave them. Returns how it drew, or VUK__DRAWN_PER_CELL when it cannot for
// this renderer, font or window; it has then drawn nothing that
// VUK__DrawCells does not cover.
uint8_t VUK__DrawFast(void);
// The present of a refresh that the fast refresh's exact way drew
// (grid.cpp): only the parts of the window whose pixels changed since the
// last present go to the window, and nothing when none did. Returns 0 when
// the refresh is to be presented by SDL_RenderPresent instead.
uint8_t VUK__PresentFast(void);
// A window event that the event pump took (SDL_WindowEventID): after one by
// which the window system may have lost the window's pixels (shown,
// exposed, restored, size changed, resized), the next present sends the
// whole window (grid.cpp).
void VUK__NoteWindowEvent(uint8_t event);
// Releases the fast refresh's texture and glyph masks (VUK_Finish).
void VUK__ReleaseGrid(void);

// Where the renderer that SDL chose is GL on a software rasteriser, and the
// user has set neither SDL_RENDER_DRIVER nor SDL_FRAMEBUFFER_ACCELERATION,
// replaces it with the software renderer presenting the window's own
// surface (renderpath.cpp). VUK_Initialise calls it.
void VUK__PreferSoftwarePath(void);
// Where the user has chosen the software renderer but not how its surface
// is shown, and the only GL runs on the CPU (or there is none), has SDL show
// the surface from shared memory rather than through GL (renderpath.cpp).
// VUK_Initialise calls it before the renderer is made.
void VUK__PreferSharedMemory(void);
// 1 when a GL_RENDERER string names a rasteriser that runs on the CPU.
int VUK__IsSoftwareRasteriser(const char* glRenderer);

// 1 once the event pump has taken a close request of the window that
// VUK_Initialise opened (VUK_CloseRequested).
extern uint8_t VUK__closeRequested;

// The event pump of every refresh (keys.cpp): 0 when Esc or a quit request
// ended it, so that the refresh draws nothing.
int VUK__PumpEvents(void);

// A failed set-up step: error box titled with the step and showing SDL's
// error text (also written to standard error), a 1-second pause, exit
// status 1. Nothing is shut down.
[[noreturn]] void sdl_error(const char* title);

#endif
