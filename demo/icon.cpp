// The icon of vukdemo (see icon.h).
#include "demo/icon.h"

#include "demo/plasma.h"
#include "vuk/grid/palette.h"

enum {
    // The patch's cells across and down, and its top left cell in the
    // first frame, where its green, yellow, white and red bands meet.
    PATCH_CELLS = 8,
    PATCH_COLUMN = 1,
    PATCH_ROW = 54,
    // A square this size and larger shows the whole patch, each dot
    // size / 64 pixels across; a smaller one shows the patch's middle
    // size / 8 cells, a pixel a dot.
    WHOLE_SIZE = PATCH_CELLS * 8,
};

// The column and row phases of the first frame: app_Draw's steps from the
// zero phases that the program starts with (the frame phase is 0, and the
// sine of 0 is 128).
enum {
    FIRST_PX1 = 2,
    FIRST_PX2 = 128 >> 6,
    FIRST_PY1 = 1,
    FIRST_PY2 = 256 - 2,
};

static uint32_t colourOf(uint8_t colour) {
    const uint8_t* rgb = VUK__RGBI2SDL[colour & 15];
    return 0xFF000000u | uint32_t{rgb[0]} << 16 | uint32_t{rgb[1]} << 8 | rgb[2];
}

void icon_Draw(uint32_t* pixels, uint32_t size) {
    const uint32_t scale = size < WHOLE_SIZE ? 1 : size / WHOLE_SIZE;
    const uint32_t first = size < WHOLE_SIZE ? (WHOLE_SIZE - size) / 2 : 0; // the first dot shown
    for (uint32_t y = 0; y < size; ++y) {
        const uint32_t row = first + y / scale; // the dot row in the patch
        const uint8_t rowSum =
            app_RowSum(FIRST_PY1, FIRST_PY2, static_cast<uint8_t>(PATCH_ROW + row / 8));
        for (uint32_t x = 0; x < size; ++x) {
            const uint32_t column = first + x / scale;
            const uint8_t value =
                app_Value(app_ColumnSum(FIRST_PX1, FIRST_PX2,
                                        static_cast<uint8_t>(PATCH_COLUMN + column / 8)),
                          rowSum);
            const uint8_t dots = pPix[(app_Glyph(value) - 128) * 8 + row % 8];
            const bool ink = (dots & (0x80 >> (column % 8))) != 0;
            pixels[y * size + x] = ink ? colourOf(tabcol[value >> 4]) : 0xFF000000u;
        }
    }
}
