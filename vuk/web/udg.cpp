// User-defined graphics: glyphs added to the font, by the SDL2 build's rule.
#include <cstring>

#include "vuk/grid/font8x8.h"
#include "vuk/vuk.h"
#include "vuk/web/web_int.h"

enum : uint16_t {
    GLYPH_BYTES = 8,                            // one byte per row of an 8 x 8 glyph
    BITMAP_BYTES = sizeof pDefaultFont,         // the font's bitmap: 2048 bytes
    BITMAP_GLYPHS = BITMAP_BYTES / GLYPH_BYTES, // 256 glyphs
};

// The rows go into the font's bitmap at the glyph of firstCode; a trailing
// part of a glyph is copied but not counted. Only what fits in the bitmap is
// copied, and the font never counts more glyphs than the bitmap holds.
void VUK_UDG_Init(const uint8_t* rows, uint16_t firstCode, uint16_t size) {
    const int32_t glyphs = VUK__webNumChars + size / GLYPH_BYTES;
    VUK__webNumChars = glyphs < BITMAP_GLYPHS ? glyphs : BITMAP_GLYPHS;
    const uint16_t start = static_cast<uint16_t>((firstCode - VUK__webFirstChar) * GLYPH_BYTES);
    if (start < BITMAP_BYTES) {
        const uint16_t room = static_cast<uint16_t>(BITMAP_BYTES - start);
        std::memcpy(pDefaultFont + start, rows, size < room ? size : room);
    }
    ++VUK__webFontChanges;
    VUK_ScreenClr();
}
