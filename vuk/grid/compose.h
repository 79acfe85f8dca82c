// The composer: the whole picture of the 128 x 64 grid, as the per-cell
// refresh draws it, into a plain buffer of 32-bit pixels (any byte order:
// the caller gives the clear colour and the inks in its own), comparing
// while it writes, so that the caller learns which rows of pixels now differ
// from what the buffer held. The SDL2 build composes into its window's
// surface, the web build into the canvas's picture; both then show only the
// rows that changed.
#ifndef VUK_GRID_COMPOSE_H
#define VUK_GRID_COMPOSE_H

#include <cstdint>

#include "vuk/grid/masks.h"

struct VUK__Picture {
    uint32_t* pixels;
    int32_t pitch; // words a row
    int32_t w, h;
};

// Writes every pixel of the picture: the cells from the glyph masks in their
// inks (colour numbers taken modulo 16) over the clear colour, the grid from
// the top left corner, and the clear colour right of and below it. With no
// masks (a cell of no pixels) the whole picture is the clear colour. The
// grid must fit the picture. changed[y] is set to 1 for each row y of pixels
// that differs from what it held, 0 for the others; returns how many
// differ.
int32_t VUK__Compose(const VUK__Picture* picture, const VUK__Glyphs* glyphs, const uint8_t* chars,
                     const uint8_t* colours, uint32_t paper, const uint32_t ink[16],
                     uint8_t* changed);

// The same for the pixel rows of one row of cells alone (with the clear
// colour right of the grid): changed[y] is set for those rows y only.
// Returns how many of them differ.
int32_t VUK__ComposeRow(const VUK__Picture* picture, const VUK__Glyphs* glyphs,
                        const uint8_t* chars, const uint8_t* colours, uint32_t paper,
                        const uint32_t ink[16], int32_t row, uint8_t* changed);

#endif
