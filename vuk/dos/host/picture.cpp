// The picture of the text screen (see picture.h).
#include "vuk/dos/host/picture.h"

#include <cstring>

// Cells reach the window in two steps: picture_DrawCell paints glyph dots into a PICTURE_WIDTH x
// PICTURE_HEIGHT buffer, and picture_Scale copies a rectangle of those dots onto the window's
// pixels. Between them stands a PICTURE_Map, which picture_Map fills from picture_Fit's placement
// and which must be filled again when the window's size or the rule changes. Apart from the
// palette nothing is kept here; the caller owns the buffers and the map.
const uint32_t picture_palette[16] = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

void picture_DrawCell(uint32_t* pixels, uint8_t column, uint8_t row, PCM_Cell cell, bool cursor) {
    const uint32_t ink = picture_Pixel(picture_palette[cell.foreground & 15]);
    const uint32_t paper = picture_Pixel(picture_palette[cell.background & 15]);
    // Glyphs lie one after another, FONT8X16_HEIGHT bytes each, one byte per dot row with bit 7
    // leftmost.
    const uint8_t* glyph = &font8x16[cell.character * FONT8X16_HEIGHT];
    uint32_t* line = pixels + (row * FONT8X16_HEIGHT) * PICTURE_WIDTH + column * FONT8X16_WIDTH;
    for (uint8_t y = 0; y < FONT8X16_HEIGHT; ++y, line += PICTURE_WIDTH) {
        uint8_t dots = glyph[y];
        if (cursor && y >= PICTURE_CURSOR_TOP && y <= PICTURE_CURSOR_BOTTOM) {
            dots = 0xFF;
        }
        for (uint8_t x = 0; x < FONT8X16_WIDTH; ++x) {
            line[x] = (dots & (0x80 >> x)) != 0 ? ink : paper;
        }
    }
}

PICTURE_Place picture_Fit(int32_t width, int32_t height, PICTURE_Rule rule) {
    const int32_t across = width / PICTURE_BASE_WIDTH;
    const int32_t down = height / PICTURE_BASE_HEIGHT;
    const int32_t factor = across < down ? across : down;
    const int32_t fours = width / 4;
    const int32_t threes = height / 3;
    const int32_t units = fours < threes ? fours : threes;
    // The whole multiple, where one fits and the rule takes it.
    const int32_t whole = factor * PICTURE_BASE_WIDTH;
    int32_t w = units * 4;
    int32_t h = units * 3;
    // FILL in 1000 x 700: units is 233, so w is 932; 640 x 10 is below 932 x 9 and the picture
    // stays 932 x 699. In 1300 x 1000 the whole 1280 passes against 1300 and wins.
    if (factor >= 1 && (rule == PICTURE_WHOLE || whole * 10 >= w * 9)) {
        w = whole;
        h = factor * PICTURE_BASE_HEIGHT;
    }
    return PICTURE_Place{(width - w) / 2, (height - h) / 2, w, h};
}

// The first of `length` pixels whose centre lies at or past each of the
// `dots` + 1 dot edges: pixel d shows dot (2d + 1) x dots / (2 x length).
static void edges(int32_t* first, int32_t dots, int32_t length) {
    // With 400 dots on 480 pixels, pixels 2 and 3 both give dot 2, so first[2] is 2 and first[3]
    // is 4. When shrinking, one pixel can pass several edges, which leaves the skipped dots empty.
    int32_t p = 0;
    for (int32_t d = 0; d < length && p <= dots; ++d) {
        const int64_t dot = (2 * int64_t{d} + 1) * dots / (2 * int64_t{length});
        while (p <= dot && p <= dots) {
            first[p++] = d;
        }
    }
    // The last edge always ends here, as no pixel's dot reaches `dots`; with length 0 every edge
    // does.
    for (; p <= dots; ++p) {
        first[p] = length;
    }
}

void picture_Map(PICTURE_Map* map, int32_t width, int32_t height, PICTURE_Rule rule) {
    map->place = picture_Fit(width, height, rule);
    edges(map->left, PICTURE_WIDTH, map->place.width);
    edges(map->top, PICTURE_HEIGHT, map->place.height);
    for (int32_t& x : map->left) {
        x += map->place.x;
    }
    for (int32_t& y : map->top) {
        y += map->place.y;
    }
}

void picture_Scale(const PICTURE_Map* map, const uint32_t* dots, uint32_t* out, int32_t pitch,
                   uint8_t column, uint8_t row, uint8_t columns, uint8_t rows) {
    const int32_t p0 = column * FONT8X16_WIDTH;
    const int32_t p1 = (column + columns) * FONT8X16_WIDTH;
    const int32_t x0 = map->left[p0];
    const int32_t x1 = map->left[p1];
    for (int32_t q = row * FONT8X16_HEIGHT; q < (row + rows) * FONT8X16_HEIGHT; ++q) {
        const int32_t y0 = map->top[q];
        const int32_t y1 = map->top[q + 1];
        if (y0 == y1 || x0 == x1) {
            continue;
        }
        uint32_t* line = out + int64_t{y0} * pitch;
        const uint32_t* source = dots + q * PICTURE_WIDTH;
        for (int32_t p = p0; p < p1; ++p) {
            for (int32_t x = map->left[p]; x < map->left[p + 1]; ++x) {
                line[x] = source[p];
            }
        }
        // The other window rows of this dot row are the same.
        for (int32_t y = y0 + 1; y < y1; ++y) {
            // Only x0 up to x1 is copied, so cells beside the rectangle keep their pixels.
            std::memcpy(out + int64_t{y} * pitch + x0, line + x0, (x1 - x0) * sizeof line[0]);
        }
    }
}
