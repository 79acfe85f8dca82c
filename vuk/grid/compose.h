// The grid composed on the CPU into 32-bit pixels, and the record of which
// parts of a window's pixels a composition changed. Plain functions over a
// pixel buffer (its rows `pitch` pixels apart), the cells and the glyph
// masks: nothing here knows where the pixels are shown, so any front end
// that holds its window as 32-bit pixels can compose into it and show only
// what changed. The SDL2 build composes into its window's surface and into
// its grid texture (vuk/sdl/grid.cpp), the web build into the canvas's
// picture (vuk/web/refresh.cpp).
#ifndef VUK_GRID_COMPOSE_H
#define VUK_GRID_COMPOSE_H

#include <cstdint>

#include "vuk/grid/masks.h"
#include "vuk/vuk.h"

// What is composed: the cells (VUK_COLUMNS x VUK_ROWS, row by row), and the
// colours in the pixel format composed into. A colour number above 15 is
// taken modulo 16.
struct VUK__Picture {
    const VUK__Glyphs* glyphs;
    const uint8_t* chars;
    const uint8_t* colours;
    uint32_t paper; // the clear colour: behind the glyphs and on the strips
    uint32_t ink[16];
    // The cells as the window was last composed from, if known (else any
    // cells): VUK__ComposeWindow writes a cell that differs from them
    // without comparing it first, since it will differ.
    const uint8_t* lastChars;
    const uint8_t* lastColours;
};

// A window's pixels in tiles: a band for each grid row and one for the
// strip below the grid; within a band, a tile for each cell's column and
// one for the strip right of the grid. A strip may be empty.
enum { VUK__BANDS = VUK_ROWS + 1, VUK__TILES = VUK_COLUMNS + 1 };

// Which tiles hold other pixels than the window last showed: 1 for each.
struct VUK__Changes {
    uint8_t tile[VUK__BANDS][VUK__TILES];
};

struct VUK__Rect {
    int32_t x, y, w, h;
};

// The most rectangles that VUK__ChangedRects makes: every other tile.
enum { VUK__MAX_RECTS = VUK__BANDS * ((VUK__TILES + 1) / 2) };
// The largest gap of unchanged pixels within a band that a rectangle spans
// rather than ending: a rectangle more costs more than sending that many
// pixels more (on X each rectangle is a request of its own, and some
// hundred of them cost as much as the whole window).
enum { VUK__GAP_PIXELS = 4096 };

// The cells are drawn as the SDL2 build's per-cell refresh draws them, one
// over the other in order: a cell holding the newline (code 10) shows
// nothing itself, and where the font counts the newline's glyph it draws
// that at the start of the next row, under that row's first cell (the last
// row's in the strip below the grid). So where VUK__NewlineDrawn holds, a
// row's first cell also depends on the row above, and the strip below on
// the last row.

// Grid rows [first, first + count) composed into the pixels at the first
// one's top, every pixel written.
void VUK__ComposeRows(uint32_t* pixels, int32_t pitch, const VUK__Picture* picture, int32_t first,
                      int32_t count);

// The strip below the grid of a window h pixels high, under the first
// column, as far down as a cell reaches: the last row's newline there, or
// the clear colour. Every pixel of it written; returns how many rows it has
// (0 without a strip).
int32_t VUK__ComposeNewlineBelow(uint32_t* pixels, int32_t pitch, int32_t h,
                                 const VUK__Picture* picture);

// A window of w x h pixels composed as the clear colour with the grid at its
// top left, which must fit. Compares as it goes: only the tiles whose
// pixels differ from what they held are written, and they are marked in
// `changes` (marks already there stay); so are the cells that differ from
// the picture's last cells, which are written without comparing.
void VUK__ComposeWindow(uint32_t* pixels, int32_t pitch, int32_t w, int32_t h,
                        const VUK__Picture* picture, VUK__Changes* changes);

// Marks the cells whose character or colour differs between the two sets
// of cells (VUK_COLUMNS x VUK_ROWS each).
void VUK__MarkChangedCells(VUK__Changes* changes, const uint8_t* chars, const uint8_t* colours,
                           const uint8_t* otherChars, const uint8_t* otherColours);

// The marked tiles of a w x h window with cells of cellW x cellH pixels as
// rectangles, at most VUK__MAX_RECTS of them, in no particular order. The
// marked tiles of a band make one rectangle where they are neighbours or
// the gap between them is at most VUK__GAP_PIXELS, and a rectangle that
// spans the same tiles in the band below grows down. Returns how many.
int32_t VUK__ChangedRects(const VUK__Changes* changes, int32_t w, int32_t h, int32_t cellW,
                          int32_t cellH, VUK__Rect* rects);

#endif
