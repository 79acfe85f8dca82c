// User-defined graphics: glyphs added to the window's font.
#include <cstring>

#include "vuk/sdl/vuksdl_int.h"
#include "vuk/vuk.h"

enum : uint16_t {
    GLYPH_BYTES = 8,                            // one byte per row of an 8 x 8 glyph
    BITMAP_BYTES = sizeof pDefaultFont,         // the font's bitmap: 2048 bytes
    BITMAP_GLYPHS = BITMAP_BYTES / GLYPH_BYTES, // 256 glyphs
};

// The rows go into the font's own bitmap at the glyph of firstCode; a
// trailing part of a glyph is copied but not counted. Only what fits in the
// bitmap is copied, and the font never counts more glyphs than the bitmap
// holds, so glyphs past it (a first code below the font's first, or rows
// running off its end) are dropped.
void VUK_UDG_Init(const uint8_t* rows, uint16_t firstCode, uint16_t size) {
    SDLTXT_DestroyFont(&VUK__sdltxt_font);
    const int32_t glyphs = VUK__sdltxt_font.numChars + size / GLYPH_BYTES;
    VUK__sdltxt_font.numChars = glyphs < BITMAP_GLYPHS ? glyphs : BITMAP_GLYPHS;
    const uint16_t start =
        static_cast<uint16_t>((firstCode - VUK__sdltxt_font.firstChar) * GLYPH_BYTES);
    if (start < BITMAP_BYTES) {
        const uint16_t room = static_cast<uint16_t>(BITMAP_BYTES - start);
        std::memcpy(VUK__sdltxt_font.pBitmap + start, rows, size < room ? size : room);
    }
    VUK__sdltxt_font.custom = 1;
    if (SDLTXT_CreateFont(VUK__sRender, &VUK__sdltxt_font) == 0) {
        sdl_error("SDLTXT_CreateFont (UDG)");
    }
    VUK_ScreenClr();
}
