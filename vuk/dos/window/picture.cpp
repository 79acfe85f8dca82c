// The picture of the text screen (see picture.h).
#include "vuk/dos/window/picture.h"

// Turns one text cell into pixels and works out where a picture fits in a given area. The palette
// holds 0xRRGGBB with the top byte zero, and drawing copies its entries unchanged, so pixels carry
// no alpha. The two functions share no state.
const uint32_t picture_palette[16] = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

void picture_DrawCell(uint32_t* pixels, uint8_t column, uint8_t row, PCM_Cell cell, bool cursor) {
    const uint32_t ink = picture_palette[cell.foreground & 15];
    const uint32_t paper = picture_palette[cell.background & 15];
    const uint8_t* glyph = &font8x16[cell.character * FONT8X16_HEIGHT];
    uint32_t* line = pixels + (row * FONT8X16_HEIGHT) * PICTURE_WIDTH + column * FONT8X16_WIDTH;
    for (uint8_t y = 0; y < FONT8X16_HEIGHT; ++y, line += PICTURE_WIDTH) {
        uint8_t dots = glyph[y];
        // Cursor rows become solid ink, so the cursor takes the cell's own foreground colour.
        if (cursor && y >= PICTURE_CURSOR_TOP && y <= PICTURE_CURSOR_BOTTOM) {
            dots = 0xFF;
        }
        for (uint8_t x = 0; x < FONT8X16_WIDTH; ++x) {
            line[x] = (dots & (0x80 >> x)) != 0 ? ink : paper;
        }
    }
}

PICTURE_Place picture_Fit(int32_t width, int32_t height) {
    int32_t w = 0;
    int32_t h = 0;
    const int32_t across = width / PICTURE_BASE_WIDTH;
    const int32_t down = height / PICTURE_BASE_HEIGHT;
    const int32_t factor = across < down ? across : down;
    if (factor >= 1) {
        w = factor * PICTURE_BASE_WIDTH;
        h = factor * PICTURE_BASE_HEIGHT;
    } else {
        // Below one whole multiple, the largest 4:3 box is taken: 203 x 150 here gives 50 units,
        // so 200 x 150 placed at x 1, y 0.
        const int32_t fours = width / 4;
        const int32_t threes = height / 3;
        const int32_t units = fours < threes ? fours : threes;
        w = units * 4;
        h = units * 3;
    }
    return PICTURE_Place{(width - w) / 2, (height - h) / 2, w, h};
}
