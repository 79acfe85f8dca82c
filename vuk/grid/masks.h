// A font's glyphs as pixel masks of one cell size, for composing the grid on
// the CPU (compose.h). A mask holds one 32-bit word per pixel, all ones for
// ink and zero for blank, so that a cell is drawn in any colour by one AND
// and one XOR per pixel.
#ifndef VUK_GRID_MASKS_H
#define VUK_GRID_MASKS_H

#include <cstdint>

struct VUK__Glyphs {
    uint32_t* masks;      // count + 1 masks of w x h words, row by row; the last is blank
    int32_t count;        // glyphs, at most 256
    int32_t w, h;         // cell size in pixels
    uint32_t maskOf[256]; // word offset of each character code's mask; the space,
                          // the newline and codes outside the font get the blank one
    // Word offset of the mask that a cell holding the newline (code 10) draws
    // at the start of the row below it, as SDLTXT prints a newline: the blank
    // one unless the font counts the newline's glyph.
    uint32_t newline;
};

// Whether the font draws the newline: then a row's newlines reach the first
// cell of the row below (and the last row's the strip below the grid).
inline int VUK__NewlineDrawn(const VUK__Glyphs* glyphs) {
    return glyphs->newline != static_cast<uint32_t>(glyphs->count * glyphs->w * glyphs->h);
}

// The largest cell side that masks are made for: a window of 16384 x 8192.
enum { VUK__MAX_CELL = 128 };

// The glyphs of a font of 8-pixel-wide glyphs (`bitmap`: glyph g, row r at
// byte g x height + r, bit 7 leftmost; `numChars` glyphs from code
// `firstChar`) at w x h pixels, where cell column x shows bitmap column
// columns[x] and cell row y bitmap row rows[y]. Frees what the record held
// before. Returns 0 when the masks cannot be made (no memory, a size out of
// range), leaving it empty.
int VUK__GlyphsBuild(VUK__Glyphs* glyphs, const uint8_t* bitmap, int32_t height, int32_t numChars,
                     int32_t firstChar, int32_t w, int32_t h, const uint8_t* columns,
                     const uint8_t* rows);
void VUK__GlyphsFree(VUK__Glyphs* glyphs);

// The nearest-pixel rule of a scaled copy from `from` pixels to `to`: pixel i
// of the copy takes the source pixel under its middle, in 16.16 fixed
// point, as SDL 2's scaled blit does (the SDL2 build reads its library's
// own rule off a probe blit, and its tests check that the two agree).
void VUK__SampleNearest(int32_t from, int32_t to, uint8_t* taken);

#endif
