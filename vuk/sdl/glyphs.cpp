// Glyph masks at one cell size, made from the font's bitmap. Scaled masks
// follow SDL's own nearest-pixel rule, which differs between SDL versions
// (some sample from a pixel's left edge, some from its middle), so the rule
// is not written down here but read off one blit made by SDL itself.
#include <cstdlib>

#include <SDL.h>

#include "vuk/sdl/glyphs_int.h"

enum {
    MAX_GLYPHS = 256, // a character code reaches no further glyph
    MAX_CELL = 128,   // pixels a side: a window of 16384 x 8192 pixels
    MAX_ROWS = 255,   // glyph rows a probe pixel can tell apart
};

// The bitmap column and row that SDL's scaled blit (as the software renderer
// draws a glyph: nearest pixel, alpha blending) takes for each pixel of a w x
// h cell drawn from 8 x height pixels. The probe's pixels hold their own
// column in red and their own row in green, at full alpha, so that the
// blend leaves them as they are.
static int probeSampling(int32_t height, int32_t w, int32_t h, uint8_t* columns, uint8_t* rows) {
    SDL_Surface* probe = SDL_CreateRGBSurfaceWithFormat(0, 8, height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* cell = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    int ok = probe != nullptr && cell != nullptr;
    if (ok) {
        for (int32_t r = 0; r < height; ++r) {
            uint32_t* line = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(probe->pixels) +
                                                         r * probe->pitch);
            for (uint32_t k = 0; k < 8; ++k) {
                line[k] = 0xFF000000u | k << 16 | static_cast<uint32_t>(r) << 8;
            }
        }
        SDL_SetSurfaceBlendMode(probe, SDL_BLENDMODE_BLEND);
        SDL_Rect whole = {0, 0, w, h};
        ok = SDL_BlitScaled(probe, nullptr, cell, &whole) == 0;
    }
    if (ok) {
        const uint32_t* top = static_cast<const uint32_t*>(cell->pixels);
        for (int32_t x = 0; x < w && ok; ++x) {
            columns[x] = static_cast<uint8_t>(top[x] >> 16);
            ok = columns[x] < 8;
        }
        for (int32_t y = 0; y < h && ok; ++y) {
            const uint32_t left = *reinterpret_cast<const uint32_t*>(
                static_cast<const uint8_t*>(cell->pixels) + y * cell->pitch);
            rows[y] = static_cast<uint8_t>(left >> 8);
            ok = rows[y] < height;
        }
    }
    SDL_FreeSurface(probe);
    SDL_FreeSurface(cell);
    return ok;
}

void VUK__GlyphsFree(VUK__Glyphs* glyphs) {
    std::free(glyphs->masks);
    glyphs->masks = nullptr;
    glyphs->count = 0;
    glyphs->w = 0;
    glyphs->h = 0;
}

int VUK__GlyphsMake(VUK__Glyphs* glyphs, const SDLTXT_FontSpec* font, int32_t w, int32_t h,
                    int sampled) {
    VUK__GlyphsFree(glyphs);
    const int32_t height = font->height;
    if (font->width != 8 || height < 1 || height > MAX_ROWS || font->numChars < 0 ||
        font->pBitmap == nullptr || w < 1 || w > MAX_CELL || h < 1 || h > MAX_CELL ||
        (!sampled && (w != 8 || h != height))) {
        return 0;
    }
    uint8_t columns[MAX_CELL];
    uint8_t rows[MAX_CELL];
    if (sampled) {
        if (!probeSampling(height, w, h, columns, rows)) {
            return 0;
        }
    } else {
        for (int32_t i = 0; i < w; ++i) {
            columns[i] = static_cast<uint8_t>(i);
        }
        for (int32_t i = 0; i < h; ++i) {
            rows[i] = static_cast<uint8_t>(i);
        }
    }
    const int32_t count = font->numChars < MAX_GLYPHS ? font->numChars : MAX_GLYPHS;
    const size_t area = static_cast<size_t>(w) * h;
    uint32_t* masks = static_cast<uint32_t*>(std::malloc((count + 1) * area * sizeof *masks));
    if (masks == nullptr) {
        return 0;
    }
    uint32_t* out = masks;
    for (int32_t g = 0; g < count; ++g) {
        for (int32_t y = 0; y < h; ++y) {
            const uint8_t bits = font->pBitmap[g * height + rows[y]];
            for (int32_t x = 0; x < w; ++x) {
                *out++ = (bits & (0x80 >> columns[x])) ? 0xFFFFFFFFu : 0;
            }
        }
    }
    for (size_t i = 0; i < area; ++i) {
        *out++ = 0;
    }
    // As the per-cell refresh decides what to draw: a space is skipped, and
    // a code draws glyph (code - firstChar) modulo 256 if the font has it.
    for (int32_t code = 0; code < 256; ++code) {
        const int32_t glyph = static_cast<uint8_t>(code - static_cast<uint32_t>(font->firstChar));
        const int32_t drawn = code != 32 && glyph < count ? glyph : count;
        glyphs->maskOf[code] = static_cast<uint32_t>(drawn * area);
    }
    glyphs->masks = masks;
    glyphs->count = count;
    glyphs->w = w;
    glyphs->h = h;
    return 1;
}
