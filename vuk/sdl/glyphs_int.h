// The window's font as pixel masks of one cell size (vuk/grid/masks.h), for
// composing the grid on the CPU (grid.cpp), scaled as SDL scales a glyph.
#ifndef VUK_SDL_GLYPHS_INT_H
#define VUK_SDL_GLYPHS_INT_H

#include <cstdint>

#include "vuk/grid/masks.h"
#include "vuk/sdl/sdltxt.h"

// Makes the masks of the font's first (at most 256) glyphs at w x h pixels.
// With `sampled`, each pixel takes the bitmap pixel that SDL's own scaled
// blit takes for it, read off one probe blit, so that the masks match the
// software renderer's glyphs exactly; without, w and h must be the font's
// own glyph size. Frees what the record held before. Returns 0 when the
// masks cannot be made (no memory, a size out of range), leaving it empty.
int VUK__GlyphsMake(VUK__Glyphs* glyphs, const SDLTXT_FontSpec* font, int32_t w, int32_t h,
                    int sampled);

// The bitmap column and row that SDL's scaled blit (as the software renderer
// draws a glyph: nearest pixel, alpha blending) takes for each pixel of a
// w x h cell drawn from 8 x height pixels; 0 when the probe cannot be made.
int VUK__ProbeSampling(int32_t height, int32_t w, int32_t h, uint8_t* columns, uint8_t* rows);

#endif
