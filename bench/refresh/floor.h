// The floor of a cell-grid refresh: a bare SDL2 frame that makes the same
// calls as VUK's refresh and nothing else. Benchmarks time VUK against it.
#ifndef VUK_BENCH_REFRESH_FLOOR_H
#define VUK_BENCH_REFRESH_FLOOR_H

#include <cstdint>

#include <SDL.h>

// What one frame draws: a grid of columns x rows cells, character codes and
// colour numbers by cell index (column + row x columns), a palette of red,
// green and blue by colour number, and a font texture of numChars glyphs of
// glyphWidth x glyphHeight pixels side by side, glyph 0 for code firstChar,
// drawn as glyphs of drawnSize x drawnSize pixels.
struct FloorGrid {
    int32_t columns;
    int32_t rows;
    const uint8_t* chars;
    const uint8_t* colours;
    const uint8_t (*palette)[3];
    SDL_Texture* font;
    int32_t glyphWidth;
    int32_t glyphHeight;
    int32_t firstChar;
    int32_t numChars;
    int32_t drawnSize;
};

// Clear to (0, 16, 32); for every cell that holds neither a space nor a code
// outside the font, one colour modulation and one rectangle copy; present.
void floor_Frame(SDL_Renderer* renderer, const FloorGrid& grid);

#endif
