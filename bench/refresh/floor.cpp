/*
 * Draws one frame of a FloorGrid straight through SDL, cell by cell in row order, and keeps
 * nothing of its own between calls.
 */
#include "bench/refresh/floor.h"

void floor_Frame(SDL_Renderer* renderer, const FloorGrid& grid) {
    SDL_SetRenderDrawColor(renderer, 0, 16, 32, 255);
    SDL_RenderClear(renderer);
    SDL_Rect source = {0, 0, grid.glyphWidth, grid.glyphHeight};
    SDL_Rect dest = {0, 0, grid.drawnSize, grid.drawnSize};
    for (int32_t row = 0; row < grid.rows; ++row) {
        dest.y = row * grid.drawnSize;
        for (int32_t column = 0; column < grid.columns; ++column) {
            const int32_t index = column + row * grid.columns;
            // The cast wraps codes below firstChar to high values, so one comparison rejects both
            // ends: with firstChar 32, code 10 gives 234.
            const int32_t glyph = static_cast<uint8_t>(grid.chars[index] - grid.firstChar);
            if (grid.chars[index] == 32 || glyph >= grid.numChars) {
                continue;
            }
            const uint8_t* rgb = grid.palette[grid.colours[index]];
            // The modulation stays on the texture, so it is set before each copy.
            SDL_SetTextureColorMod(grid.font, rgb[0], rgb[1], rgb[2]);
            source.x = glyph * grid.glyphWidth;
            dest.x = column * grid.drawnSize;
            SDL_RenderCopy(renderer, grid.font, &source, &dest);
        }
    }
    SDL_RenderPresent(renderer);
}
