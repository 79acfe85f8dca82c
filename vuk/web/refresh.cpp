// The refresh: take the page's pending key events into the one-key input
// (keys.cpp), then compose the grid with the SDL2 build's composer, scaled
// to the canvas's picture (page.h) as the SDL2 build scales it to its
// window, and put what changed on the canvas; nothing while the page is
// hidden. The browser shows the canvas in its own turn
// (VUK__Yield).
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
    uint32_t* pixels; // the picture that the canvas shows, w x h
    int32_t w, h;
    VUK__Glyphs glyphs;
    int32_t cell;         // glyph side, in pixels
    uint32_t fontChanges; // the font that the masks were made from
    // The cells that the picture shows, while `valid`.
    uint8_t valid;
    uint8_t chars[VUK_COLUMNS * VUK_ROWS];
    uint8_t colours[VUK_COLUMNS * VUK_ROWS];
    VUK__Changes changes;
} shown;

// The picture's buffer for a canvas of w x h; false when there is no memory
// for it, which the page says once: the program runs on, and the picture
// comes back at the next size that fits. The glyphs' masks go with the old
// buffer, so that the two leave one hole that the next sizes fill: a resize
// storm leaves the heap no larger than the largest picture with its masks,
// and what a large picture took is there for the smaller ones.
static bool sizePicture(int32_t w, int32_t h) {
    if (shown.w == w && shown.h == h) {
        return shown.pixels != nullptr;
    }
    VUK__GlyphsFree(&shown.glyphs);
    shown.cell = 0;
    std::free(shown.pixels);
    shown.pixels = static_cast<uint32_t*>(std::calloc(static_cast<size_t>(w) * h, 4));
    shown.w = w;
    shown.h = h;
    shown.valid = 0;
    static bool told;
    if (shown.pixels == nullptr && !told) {
        VUK__PageSay("VUK_UpdateDisplay: no memory for the canvas's picture at this size");
        told = true;
    }
    return shown.pixels != nullptr;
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

// Whether a row of cells holds a cell other than the one shown.
static bool rowChanged(int32_t row) {
    const int32_t at = row * VUK_COLUMNS;
    return std::memcmp(shown.chars + at, VUK__Vdu + at, VUK_COLUMNS) != 0 ||
           std::memcmp(shown.colours + at, VUK__Colour + at, VUK_COLUMNS) != 0;
}

// Whether the row above changed where its newlines reach this row's first
// cell (the strip below the grid, for VUK_ROWS).
static bool newlineReaches(int32_t row) {
    return row > 0 && VUK__NewlineDrawn(&shown.glyphs) && rowChanged(row - 1);
}

// Composes what changed into the picture and puts it on the canvas. Only
// the program draws on the canvas, so the cells say what changed: the rows
// of cells that hold a cell other than the one shown are composed again
// and put. After a resize, a font change or a
// canvas that the browser dropped (`blank`), the whole picture is composed,
// and put whole.
static void composeAndShow(int blank) {
    const int32_t w = shown.w, h = shown.h;
    if (shown.glyphs.masks == nullptr) { // no grid: the clear colour alone
        const uint32_t paper = rgba(VUK__clearRgb);
        for (size_t i = 0; i < static_cast<size_t>(w) * h; ++i) {
            shown.pixels[i] = paper;
        }
        VUK__PageShow(shown.pixels, w, h, 0, 0, w, h);
        return;
    }
    VUK__Picture picture = {};
    picture.glyphs = &shown.glyphs;
    picture.chars = VUK__Vdu;
    picture.colours = VUK__Colour;
    picture.paper = rgba(VUK__clearRgb);
    for (int i = 0; i < 16; ++i) {
        picture.ink[i] = rgba(VUK__RGBI2SDL[i]);
    }
    picture.lastChars = shown.chars;
    picture.lastColours = shown.colours;
    std::memset(&shown.changes, 0, sizeof shown.changes);
    if (!shown.valid || blank) {
        VUK__ComposeWindow(shown.pixels, w, w, h, &picture, &shown.changes);
        VUK__PageShow(shown.pixels, w, h, 0, 0, w, h);
    } else {
        // Each run of rows of cells that changed is composed and put whole,
        // across the grid: one large put costs the browser less than many
        // small ones.
        const int32_t ch = shown.glyphs.h, gridW = VUK_COLUMNS * shown.glyphs.w;
        for (int32_t row = 0; row < VUK_ROWS;) {
            int32_t end = row;
            while (end < VUK_ROWS && (rowChanged(end) || newlineReaches(end))) {
                ++end;
            }
            if (end > row) {
                VUK__ComposeRows(shown.pixels + static_cast<size_t>(row) * ch * w, w, &picture, row,
                                 end - row);
                VUK__PageShow(shown.pixels, w, h, 0, row * ch, gridW, (end - row) * ch);
            }
            row = end + 1;
        }
        const int32_t below =
            newlineReaches(VUK_ROWS) ? VUK__ComposeNewlineBelow(shown.pixels, w, h, &picture) : 0;
        if (below > 0) {
            VUK__PageShow(shown.pixels, w, h, 0, VUK_ROWS * ch, shown.glyphs.w, below);
        }
    }
    std::memcpy(shown.chars, VUK__Vdu, sizeof shown.chars);
    std::memcpy(shown.colours, VUK__Colour, sizeof shown.colours);
    shown.valid = 1;
}

// A hidden page composes and puts nothing; once shown again, the page's
// size reports a blank canvas, and the whole picture is composed.
void VUK_UpdateDisplay(void) {
    if (VUK__PumpEvents() != 0 && VUK__PageHidden() == 0) {
        int32_t w = 0, h = 0;
        const int blank = VUK__PageSize(&w, &h);
        if (sizePicture(w, h)) {
            // The largest whole percentage at which 128 x 64 glyphs of 8 x 8
            // pixels fit the canvas.
            const int32_t byWidth = w * 25 / 256, byHeight = h * 25 / 128;
            sizeGlyphs(8 * (byWidth < byHeight ? byWidth : byHeight) / 100);
            composeAndShow(blank);
        }
    }
    VUK__Yield(0, 0);
}
