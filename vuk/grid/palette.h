// The colours of the 128 x 64 grid.
#ifndef VUK_GRID_PALETTE_H
#define VUK_GRID_PALETTE_H

#include <cstdint>

// Red, green and blue of each RGBI colour number; 8 to 15 repeat 0 to 7.
extern const uint8_t VUK__RGBI2SDL[16][3];
// The clear colour, right of and below the grid and behind every glyph.
extern const uint8_t VUK__clearRgb[3];

#endif
