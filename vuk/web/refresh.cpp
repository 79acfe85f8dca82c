// The refresh: take the page's pending key events into the one-key input
// (keys.cpp), then compose the whole grid, scaled to the canvas as the SDL2
// build scales it to its window, and put the rows of pixels that changed on
// the canvas. The browser shows the canvas in its own turn (VUK__Yield).
#include <cstdlib>
#include <cstring>

#include "vuk/grid/compose.h"
#include "vuk/grid/font8x8.h"
#include "vuk/grid/palette.h"
#include "vuk/vuk.h"
#include "vuk/web/web_int.h"

// Red, green, blue and alpha in memory, as canvas pixels are.
static uint32_t rgba(const uint8_t* rgb) {
    return rgb[0] | rgb[1] << 8 | rgb[2] << 16 | 0xFFu << 24;
}

static struct {
    VUK__Picture picture; // what the canvas shows
    uint8_t* changed;     // a flag a row of pixels
    VUK__Glyphs glyphs;
    int32_t cell;         // glyph side, in pixels
    uint32_t fontChanges; // the font that the masks were made from
} shown;

// The picture's buffer for a canvas of w x h; a new one holds nothing that
// the canvas shows, so every row of it will count as changed.
static int sizePicture(int32_t w, int32_t h) {
    if (shown.picture.w == w && shown.picture.h == h) {
        return 1;
    }
    std::free(shown.picture.pixels);
    std::free(shown.changed);
    shown.picture.pixels = static_cast<uint32_t*>(std::calloc(static_cast<size_t>(w) * h, 4));
    shown.changed = static_cast<uint8_t*>(std::malloc(static_cast<size_t>(h)));
    if (shown.picture.pixels == nullptr || shown.changed == nullptr) {
        VUK__WebFail("VUK_UpdateDisplay", "no memory for the canvas's picture");
    }
    shown.picture.pitch = w;
    shown.picture.w = w;
    shown.picture.h = h;
    return 1;
}

// The masks at this glyph side, by the desktop's nearest-pixel rule.
static void sizeGlyphs(int32_t cell) {
    if (shown.cell == cell && shown.fontChanges == VUK__webFontChanges) {
        return;
    }
    shown.cell = cell;
    shown.fontChanges = VUK__webFontChanges;
    VUK__GlyphsFree(&shown.glyphs);
    if (cell < 1) {
        return; // glyphs of no pixels: the clear colour alone
    }
    uint8_t taken[VUK__MAX_CELL];
    VUK__SampleNearest(8, cell, taken);
    if (cell > VUK__MAX_CELL || !VUK__GlyphsBuild(&shown.glyphs, pDefaultFont, 8, VUK__webNumChars,
                                                  VUK__webFirstChar, cell, cell, taken, taken)) {
        VUK__WebFail("VUK_UpdateDisplay", "no memory for the glyphs");
    }
}

void VUK_UpdateDisplay(void) {
    if (VUK__PumpEvents() != 0) {
        int32_t w = 0, h = 0;
        VUK__PageSize(&w, &h);
        sizePicture(w, h);
        // The largest whole percentage at which 128 x 64 glyphs of 8 x 8
        // pixels fit the canvas.
        const int32_t byWidth = w * 25 / 256, byHeight = h * 25 / 128;
        sizeGlyphs(8 * (byWidth < byHeight ? byWidth : byHeight) / 100);
        uint32_t ink[16];
        for (int i = 0; i < 16; ++i) {
            ink[i] = rgba(VUK__RGBI2SDL[i]);
        }
        const uint8_t paper[3] = {0, 16, 32};
        if (VUK__Compose(&shown.picture, &shown.glyphs, VUK__Vdu, VUK__Colour, rgba(paper), ink,
                         shown.changed) > 0) {
            for (int32_t y = 0; y < h;) {
                int32_t end = y;
                while (end < h && shown.changed[end]) {
                    ++end;
                }
                if (end > y) {
                    VUK__PageShow(shown.picture.pixels, w, h, y, end - y);
                }
                y = end + 1;
            }
        }
    }
    VUK__Yield(0, 0);
}
