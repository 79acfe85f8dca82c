// Glyph masks at one cell size (masks.h).
#include "vuk/grid/masks.h"

#include <cstdlib>

// Expands a bitmap font into one word per pixel at a given cell size, and maps every character
// code to its mask. VUK__SampleNearest can fill the column and row tables that VUK__GlyphsBuild
// samples the bitmap through. A built record owns its masks until it is freed or built again.
enum { MAX_GLYPHS = 256 }; // a character code reaches no further glyph

void VUK__GlyphsFree(VUK__Glyphs* glyphs) {
    std::free(glyphs->masks);
    glyphs->masks = nullptr;
    glyphs->count = 0;
    glyphs->w = 0;
    glyphs->h = 0;
    glyphs->newline = 0;
}

int VUK__GlyphsBuild(VUK__Glyphs* glyphs, const uint8_t* bitmap, int32_t height, int32_t numChars,
                     int32_t firstChar, int32_t w, int32_t h, const uint8_t* columns,
                     const uint8_t* rows) {
    VUK__GlyphsFree(glyphs);
    if (bitmap == nullptr || height < 1 || numChars < 0 || w < 1 || w > VUK__MAX_CELL || h < 1 ||
        h > VUK__MAX_CELL) {
        return 0;
    }
    const int32_t count = numChars < MAX_GLYPHS ? numChars : MAX_GLYPHS;
    const size_t area = static_cast<size_t>(w) * h;
    uint32_t* masks = static_cast<uint32_t*>(std::malloc((count + 1) * area * sizeof *masks));
    if (masks == nullptr) {
        return 0;
    }
    uint32_t* out = masks;
    for (int32_t g = 0; g < count; ++g) {
        for (int32_t y = 0; y < h; ++y) {
            const uint8_t bits = bitmap[g * height + rows[y]];
            for (int32_t x = 0; x < w; ++x) {
                *out++ = (bits & (0x80 >> columns[x])) ? 0xFFFFFFFFu : 0;
            }
        }
    }
    for (size_t i = 0; i < area; ++i) {
        *out++ = 0;
    }
    // As the per-cell refresh decides what to draw: a space is skipped, and
    // a code draws glyph (code - firstChar) modulo 256 if the font has it;
    // the newline draws it at the start of the next row, not in its cell.
    for (int32_t code = 0; code < 256; ++code) {
        const int32_t glyph = static_cast<uint8_t>(code - static_cast<uint32_t>(firstChar));
        const int32_t drawn = code != 32 && glyph < count ? glyph : count;
        glyphs->maskOf[code] = static_cast<uint32_t>(drawn * area);
    }
    glyphs->newline = glyphs->maskOf[10];
    glyphs->maskOf[10] = static_cast<uint32_t>(count * area);
    glyphs->masks = masks;
    glyphs->count = count;
    glyphs->w = w;
    glyphs->h = h;
    return 1;
}

void VUK__SampleNearest(int32_t from, int32_t to, uint8_t* taken) {
    // From 8 to 16 the step is 0x8000 and sampling starts at 0x4000, so pixels 0, 1, 2 take 0, 0,
    // 1.
    const uint32_t step = (static_cast<uint32_t>(from) << 16) / static_cast<uint32_t>(to);
    uint32_t at = step / 2;
    for (int32_t i = 0; i < to; ++i) {
        taken[i] = static_cast<uint8_t>(at >> 16);
        at += step;
    }
}
