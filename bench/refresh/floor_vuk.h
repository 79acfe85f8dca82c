// The floor frame's grid taken from VUK's own state: its cell buffers,
// palette and the window's current font, as the last refresh left them.
#ifndef VUK_BENCH_REFRESH_FLOOR_VUK_H
#define VUK_BENCH_REFRESH_FLOOR_VUK_H

#include "bench/refresh/floor.h"
#include "vuk/sdl/vuksdl_int.h"
#include "vuk/vuk.h"

inline FloorGrid floor_GridOfVuk(void) {
    const SDLTXT_FontSpec& font = VUK__sdltxt_font;
    return {VUK_COLUMNS, VUK_ROWS,    VUK__Vdu,       VUK__Colour,   VUK__RGBI2SDL, font.pTexture,
            font.width,  font.height, font.firstChar, font.numChars, font.outWidth};
}

#endif
