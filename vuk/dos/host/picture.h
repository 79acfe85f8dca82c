// The picture of the PC's text screen, as the monitor shows it in a window
// or a page: the cells drawn with the 8 x 16 glyphs in the 16 colours of the
// attribute byte, and the size and place of that picture in a window of any
// size.
#ifndef VUK_DOS_HOST_PICTURE_H
#define VUK_DOS_HOST_PICTURE_H

#include <cstdint>
#include <cstring>

#include "vuk/dos/host/font8x16.h"
#include "vuk/dos/model/pcmodel.h"

enum {
    // The cells' pixels, one per glyph dot.
    PICTURE_WIDTH = PCM_COLUMNS * FONT8X16_WIDTH,
    PICTURE_HEIGHT = PCM_ROWS * FONT8X16_HEIGHT,
    // The monitor shows those dots as a 4 : 3 picture; this is its smallest
    // size drawn at a whole factor.
    PICTURE_BASE_WIDTH = 640,
    PICTURE_BASE_HEIGHT = 480,
    // The underline cursor covers these glyph rows, as on the VGA.
    PICTURE_CURSOR_TOP = 13,
    PICTURE_CURSOR_BOTTOM = 14,
};

// The colours of the attribute byte as 0xRRGGBB, the CGA's (colour 6 is
// brown, not dark yellow).
extern const uint32_t picture_palette[16];

// A pixel of the pictures, from 0xRRGGBB: the bytes red, green, blue and an
// opaque alpha in memory, as a canvas's ImageData and SDL's
// SDL_PIXELFORMAT_RGBA32 hold them.
inline uint32_t picture_Pixel(uint32_t rgb) {
    const uint8_t bytes[4] = {static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8),
                              static_cast<uint8_t>(rgb), 0xFF};
    uint32_t pixel;
    std::memcpy(&pixel, bytes, sizeof pixel);
    return pixel;
}

// Draws cell (`column`, `row`) into `pixels` (PICTURE_WIDTH x
// PICTURE_HEIGHT, picture_Pixel each, row after row), with the underline
// cursor in the cell's foreground colour when `cursor` is set.
void picture_DrawCell(uint32_t* pixels, uint8_t column, uint8_t row, PCM_Cell cell, bool cursor);

struct PICTURE_Place {
    int32_t x, y, width, height;
};

// How the 4 : 3 picture is sized to its window:
// - PICTURE_WHOLE: the largest whole multiple of the base size that fits,
//   or, in a window smaller than the base size, the largest 4 : 3 size
//   that fits (the desktop window's rule);
// - PICTURE_FILL: the largest 4 : 3 size that fits, unless the largest
//   whole multiple of the base size fills at least 90 % of its width (the
//   page's rule, where the page is all there is to see).
enum PICTURE_Rule : uint8_t { PICTURE_WHOLE, PICTURE_FILL };

// Where the 4 : 3 picture goes in a window of `width` x `height` pixels, by
// the rule; centred.
PICTURE_Place picture_Fit(int32_t width, int32_t height, PICTURE_Rule rule = PICTURE_WHOLE);

// The dots of the picture on the window's pixels: each pixel of the placed
// picture shows the dot under its centre. Dot column p covers the window's
// columns from left[p] up to left[p + 1], dot row q its rows from top[q] up
// to top[q + 1] (either may be empty in a picture narrower or lower than
// the dots).
struct PICTURE_Map {
    PICTURE_Place place;
    int32_t left[PICTURE_WIDTH + 1];
    int32_t top[PICTURE_HEIGHT + 1];
};
void picture_Map(PICTURE_Map* map, int32_t width, int32_t height,
                 PICTURE_Rule rule = PICTURE_WHOLE);

// Draws the dots of cell columns `column` to `column` + `columns` - 1 and
// cell rows `row` to `row` + `rows` - 1 from `dots` (PICTURE_WIDTH x
// PICTURE_HEIGHT) onto the window's pixels `out`, `pitch` pixels a row.
void picture_Scale(const PICTURE_Map* map, const uint32_t* dots, uint32_t* out, int32_t pitch,
                   uint8_t column, uint8_t row, uint8_t columns, uint8_t rows);

#endif
