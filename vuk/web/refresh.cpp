// The refresh: take the page's pending key events into the one-key input
// (keys.cpp), then compose the grid, scaled to the canvas as the SDL2 build
// scales it to its window, and put the rows of pixels that changed on the
// canvas. The browser shows the canvas in its own turn (VUK__Yield).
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
    // The cells that the picture shows, while `valid`.
    uint8_t valid;
    uint8_t chars[VUK_COLUMNS * VUK_ROWS];
    uint8_t colours[VUK_COLUMNS * VUK_ROWS];
} shown;

// The picture's buffer for a canvas of w x h.
static void sizePicture(int32_t w, int32_t h) {
    if (shown.picture.w == w && shown.picture.h == h) {
        return;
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
    shown.valid = 0;
}

// The masks at this glyph side, by the desktop's nearest-pixel rule.
static void sizeGlyphs(int32_t cell) {
    if (shown.cell == cell && shown.fontChanges == VUK__webFontChanges) {
        return;
    }
    shown.cell = cell;
    shown.fontChanges = VUK__webFontChanges;
    shown.valid = 0;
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

// Composes what changed into the picture and flags its rows of pixels that
// differ. Only the program draws on the canvas, so the cells say what
// changed: the rows of cells that differ from those shown are composed
// again, and the whole picture after a resize or a font change.
static void compose(void) {
    uint32_t ink[16];
    for (int i = 0; i < 16; ++i) {
        ink[i] = rgba(VUK__RGBI2SDL[i]);
    }
    const uint32_t paper = rgba(VUK__clearRgb);
    if (!shown.valid) {
        VUK__Compose(&shown.picture, &shown.glyphs, VUK__Vdu, VUK__Colour, paper, ink,
                     shown.changed);
    } else {
        std::memset(shown.changed, 0, static_cast<size_t>(shown.picture.h));
        for (int32_t row = 0; row < VUK_ROWS; ++row) {
            const int32_t at = row * VUK_COLUMNS;
            if (std::memcmp(shown.chars + at, VUK__Vdu + at, VUK_COLUMNS) != 0 ||
                std::memcmp(shown.colours + at, VUK__Colour + at, VUK_COLUMNS) != 0) {
                VUK__ComposeRow(&shown.picture, &shown.glyphs, VUK__Vdu, VUK__Colour, paper, ink,
                                row, shown.changed);
            }
        }
    }
    std::memcpy(shown.chars, VUK__Vdu, sizeof shown.chars);
    std::memcpy(shown.colours, VUK__Colour, sizeof shown.colours);
    shown.valid = 1;
}

// The runs of flagged rows go to the canvas.
static void show(void) {
    const int32_t w = shown.picture.w, h = shown.picture.h;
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

void VUK_UpdateDisplay(void) {
    if (VUK__PumpEvents() != 0) {
        int32_t w = 0, h = 0;
        const int blank = VUK__PageSize(&w, &h);
        sizePicture(w, h);
        // The largest whole percentage at which 128 x 64 glyphs of 8 x 8
        // pixels fit the canvas.
        const int32_t byWidth = w * 25 / 256, byHeight = h * 25 / 128;
        sizeGlyphs(8 * (byWidth < byHeight ? byWidth : byHeight) / 100);
        compose();
        if (blank) { // the canvas holds nothing of the picture
            std::memset(shown.changed, 1, static_cast<size_t>(h));
        }
        show();
    }
    VUK__Yield(0, 0);
}
