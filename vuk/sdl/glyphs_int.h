// A font's glyphs as pixel masks of one cell size, for composing the grid on
// the CPU (grid.cpp). A mask holds one 32-bit word per pixel, all ones for
// ink and zero for blank, so that a cell is drawn in any colour by one AND
// and one XOR per pixel.
#ifndef VUK_SDL_GLYPHS_INT_H
#define VUK_SDL_GLYPHS_INT_H

#include <cstdint>

#include "vuk/sdl/sdltxt.h"

struct VUK__Glyphs {
    uint32_t* masks;      // count + 1 masks of w x h words, row by row; the last is blank
    int32_t count;        // glyphs, at most 256
    int32_t w, h;         // cell size in pixels
    uint32_t maskOf[256]; // word offset of each character code's mask; the space
                          // and codes outside the font get the blank one
};

// Makes the masks of the font's first (at most 256) glyphs at w x h pixels.
// With `sampled`, each pixel takes the bitmap pixel that SDL's own scaled
// blit takes for it, read off one probe blit, so that the masks match the
// software renderer's glyphs exactly; without, w and h must be the font's
// own glyph size. Frees what the record held before. Returns 0 when the
// masks cannot be made (no memory, a size out of range), leaving it empty.
int VUK__GlyphsMake(VUK__Glyphs* glyphs, const SDLTXT_FontSpec* font, int32_t w, int32_t h,
                    int sampled);
void VUK__GlyphsFree(VUK__Glyphs* glyphs);

#endif
