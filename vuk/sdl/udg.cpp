// User-defined graphics: glyphs added to the window's font.
#include <cstring>

#include "vuk/sdl/vuksdl_int.h"
#include "vuk/vuk.h"

// The rows go into the font's own bitmap at the glyph of firstCode; a
// trailing part of a glyph is copied but not counted. The caller keeps the
// glyphs within the bitmap (256 glyphs for the built-in one).
void VUK_UDG_Init(const uint8_t* rows, uint16_t firstCode, uint16_t size) {
    SDLTXT_DestroyFont(&VUK__sdltxt_font);
    VUK__sdltxt_font.numChars += size / 8;
    const uint16_t start = static_cast<uint16_t>((firstCode - VUK__sdltxt_font.firstChar) * 8);
    std::memcpy(VUK__sdltxt_font.pBitmap + start, rows, size);
    VUK__sdltxt_font.custom = 1;
    if (SDLTXT_CreateFont(VUK__sRender, &VUK__sdltxt_font) == 0) {
        sdl_error("SDLTXT_CreateFont (UDG)");
    }
    VUK_ScreenClr();
}
