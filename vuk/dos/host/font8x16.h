// The window's glyphs for the PC's character set (see font8x16.cpp).
#ifndef VUK_DOS_HOST_FONT8X16_H
#define VUK_DOS_HOST_FONT8X16_H

#include <cstdint>

enum { FONT8X16_WIDTH = 8, FONT8X16_HEIGHT = 16 };

// Row r of the glyph of code g at byte g x FONT8X16_HEIGHT + r, top row
// first; bit 7 is the leftmost pixel.
extern const uint8_t font8x16[256 * FONT8X16_HEIGHT];

#endif
