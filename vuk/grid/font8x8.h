// The built-in 8 x 8 font of the 128 x 64 grid, as a bitmap with room for
// 256 glyphs: bytes 0 to 767 hold codes 32 to 127, the rest is zero at start
// and takes user-defined glyphs from code 128. Glyph g, row r at byte
// g x 8 + r; bit 7 is the leftmost pixel.
#ifndef VUK_GRID_FONT8X8_H
#define VUK_GRID_FONT8X8_H

#include <cstdint>

extern uint8_t pDefaultFont[2048];

#endif
