// The window's icon: one cell of the PC's text screen, drawn with the
// window's glyphs and colours (picture.h) on a square. The window front end
// sets it when it opens the window; the installed icons of a program are
// drawn by the same code (desktop/make_icons.cpp).
#ifndef VUK_DOS_WINDOW_WINICON_H
#define VUK_DOS_WINDOW_WINICON_H

#include <SDL.h>
#include <cstdint>

enum {
    // The smallest square: the 8 x 16 glyph one pixel a dot, with a column
    // of 4 pixels on either side.
    WINICON_BASE = 16,
    // The size that the window's icon is drawn at.
    WINICON_WINDOW_SIZE = 256,
};

// Draws the cell (`character`; `attribute`: foreground in the low four
// bits, background in the high four) on a square of `size` x `size`
// pixels, 0xAARRGGBB each and opaque, row after row: each dot of the glyph
// becomes size / 16 x size / 16 pixels, and the columns either side of the
// glyph take its background colour. `size` is a multiple of WINICON_BASE.
void winicon_Draw(uint32_t* pixels, uint32_t size, uint8_t character, uint8_t attribute);

// The cell that winicon_Set shows; attribute 0 (black on black) for none.
void winicon_Use(uint8_t character, uint8_t attribute);

// Gives `window` the icon of the cell chosen by winicon_Use, drawn at
// WINICON_WINDOW_SIZE; with none chosen the window keeps the default.
void winicon_Set(SDL_Window* window);

#endif
