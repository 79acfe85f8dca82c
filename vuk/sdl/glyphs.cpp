// Glyph masks of the window's font at its drawn size. Scaled masks follow
// SDL's own nearest-pixel rule, which differs between SDL versions (some
// sample from a pixel's left edge, some from its middle), so the rule is
// read off one blit made by SDL itself; the web build, which has no SDL,
// writes down the rule of the SDL that it is tested against.

#include <SDL.h>

#include "vuk/sdl/glyphs_int.h"

enum { MAX_ROWS = 255 }; // glyph rows a probe pixel can tell apart

// The probe's pixels hold their own column in red and their own row in
// green, at full alpha, so that the blend leaves them as they are.
int VUK__ProbeSampling(int32_t height, int32_t w, int32_t h, uint8_t* columns, uint8_t* rows) {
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

int VUK__GlyphsMake(VUK__Glyphs* glyphs, const SDLTXT_FontSpec* font, int32_t w, int32_t h,
                    int sampled) {
    VUK__GlyphsFree(glyphs);
    const int32_t height = font->height;
    if (font->width != 8 || height < 1 || height > MAX_ROWS || w < 1 || w > VUK__MAX_CELL ||
        h < 1 || h > VUK__MAX_CELL || (!sampled && (w != 8 || h != height))) {
        return 0;
    }
    uint8_t columns[VUK__MAX_CELL];
    uint8_t rows[VUK__MAX_CELL];
    if (sampled) {
        if (!VUK__ProbeSampling(height, w, h, columns, rows)) {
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
    return VUK__GlyphsBuild(glyphs, font->pBitmap, height, font->numChars, font->firstChar, w, h,
                            columns, rows);
}
