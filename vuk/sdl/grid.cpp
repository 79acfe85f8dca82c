// The fast refresh: the grid composed on the CPU from glyph masks
// (compose.cpp), so that a refresh costs what the window's area and what
// changed cost, not one glyph copy per cell. Two ways, by renderer:
// - Exact (the software renderer): cells at their drawn size, from masks
//   sampled as SDL scales a glyph, composed straight into the window's
//   surface, which is what the software renderer draws into, once the
//   drawing queued on the renderer has landed there. The window's pixels are
//   those of the per-cell refresh. Whatever the program drew must be
//   covered, so the whole window is composed each time; but composing
//   compares as it writes, and the present sends the window only the tiles
//   that differ from what it shows, and nothing when none does.
// - Scaled (the others, such as GL): cells at the font's own 8 x height,
//   the whole grid in one texture that the renderer scales once, as it
//   scales each glyph in the per-cell refresh; only the rows that changed
//   are composed and uploaded, and SDL_RenderPresent shows the whole window.
// Whatever either cannot show as the per-cell refresh would is left to it:
// a render target, viewport, clip or scale set on the renderer, a font
// texture drawn otherwise than blended at full alpha with nearest scaling,
// a grid larger than the window, a window surface of other than 32-bit
// pixels. A font that draws the newline is composed as SDLTXT prints it
// (compose.h): at the start of the next row.
//
// What the window shows, for the exact way's present. The surface holds
// clear + grid after every composition. The window shows the surface as it
// stood at the last present, in every tile but those that changed since: a
// tile whose cell changed (the window shows the cells of the last present),
// and a tile where the program drew, which composing finds changed, whether
// the program presented its drawing or not. Where this cannot hold, the
// whole window is presented: after a refresh drawn otherwise, after a font
// or size change or a new surface, and after a window event by which the
// window system may have lost the window's pixels (VUK__NoteWindowEvent).
#include <cstring>

#include "vuk/grid/compose.h"
#include "vuk/sdl/glyphs_int.h"
#include "vuk/sdl/sdltxt_int.h"
#include "vuk/sdl/vuksdl_int.h"
#include "vuk/vuk.h"

enum { CELLS = VUK_COLUMNS * VUK_ROWS };

static struct {
    // What the rest was made for.
    SDL_Renderer* renderer;
    const SDLTXT_FontSpec* font;
    uint32_t fontChanges;
    SDL_Texture* fontTexture;
    int32_t firstChar, numChars, height;
    int32_t cellW, cellH; // a cell in the texture
    uint8_t way;          // VUK__DRAWN_EXACT or VUK__DRAWN_SCALED
    uint8_t failed;       // could not be made: the per-cell refresh until a change
    // The masks, the cells and the colours in the pixel format that is
    // composed into; the scaled way's texture.
    VUK__Glyphs glyphs;
    VUK__Picture picture;
    SDL_Texture* texture;
    uint32_t format;
    // The cells that the texture (scaled way) or the window (exact way)
    // shows, when shownValid.
    uint8_t shownValid;
    uint8_t shownChar[CELLS];
    uint8_t shownColour[CELLS];
    // Exact way: the cells last composed, the surface composed into and the
    // window's size, and the tiles that composing changed since the last
    // present.
    uint8_t composedChar[CELLS];
    uint8_t composedColour[CELLS];
    const SDL_Surface* surface;
    const void* pixels;
    int32_t outW, outH, pitch;
    VUK__Changes changes;
} grid;

// Nothing of the program's on the renderer that changes where or how a copy
// lands: no render target, viewport, clip, scale or logical size.
static int rendererIsPlain(int32_t outW, int32_t outH) {
    SDL_Rect view;
    float sx = 0, sy = 0;
    int lw = 0, lh = 0;
    SDL_RenderGetViewport(VUK__sRender, &view);
    SDL_RenderGetScale(VUK__sRender, &sx, &sy);
    SDL_RenderGetLogicalSize(VUK__sRender, &lw, &lh);
    return SDL_GetRenderTarget(VUK__sRender) == nullptr && !SDL_RenderIsClipEnabled(VUK__sRender) &&
           view.x == 0 && view.y == 0 && view.w == outW && view.h == outH && sx == 1 && sy == 1 &&
           lw == 0 && lh == 0;
}

// The font's texture draws a glyph as the masks say: blended at full alpha,
// nearest pixel.
static int fontDrawsPlainly(SDL_Texture* texture) {
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    uint8_t alpha = 0;
    SDL_ScaleMode scale = SDL_ScaleModeLinear;
    SDL_GetTextureBlendMode(texture, &blend);
    SDL_GetTextureAlphaMod(texture, &alpha);
    SDL_GetTextureScaleMode(texture, &scale);
    return blend == SDL_BLENDMODE_BLEND && alpha == 255 && scale == SDL_ScaleModeNearest;
}

// Which way this refresh can take; 0: only the per-cell refresh.
static uint8_t chooseWay(const SDLTXT_FontSpec* font, int32_t outW, int32_t outH) {
    if (font == nullptr || font->pTexture == nullptr || font->width != 8) {
        return 0;
    }
    const int64_t w = font->outWidth, h = font->outHeight;
    if (w < 1 || h < 1 || w * VUK_COLUMNS > outW || h * VUK_ROWS > outH ||
        !rendererIsPlain(outW, outH) || !fontDrawsPlainly(font->pTexture)) {
        return 0;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(VUK__sRender, &info) != 0) {
        return 0;
    }
    return (info.flags & SDL_RENDERER_SOFTWARE) ? VUK__DRAWN_EXACT : VUK__DRAWN_SCALED;
}

static int upToDate(const SDLTXT_FontSpec* font, uint8_t way, int32_t cellW, int32_t cellH) {
    return grid.renderer == VUK__sRender && grid.font == font &&
           grid.fontChanges == SDLTXT_FontChanges() && grid.fontTexture == font->pTexture &&
           grid.firstChar == font->firstChar && grid.numChars == font->numChars &&
           grid.height == font->height && grid.way == way && grid.cellW == cellW &&
           grid.cellH == cellH;
}

// The masks, the texture and the colours for this font, way and cell size.
static int make(uint8_t way) {
    const VUK__Glyphs& g = grid.glyphs;
    if (!VUK__GlyphsMake(&grid.glyphs, grid.font, grid.cellW, grid.cellH,
                         way == VUK__DRAWN_EXACT)) {
        return 0;
    }
    if (way == VUK__DRAWN_EXACT) {
        const SDL_Surface* surface = SDL_GetWindowSurface(VUK__hWin);
        grid.format = surface != nullptr ? surface->format->format : 0;
    } else {
        grid.format = SDL_PIXELFORMAT_ARGB8888;
        grid.texture = SDL_CreateTexture(VUK__sRender, grid.format, SDL_TEXTUREACCESS_STREAMING,
                                         VUK_COLUMNS * g.w, VUK_ROWS * g.h);
        if (grid.texture == nullptr) {
            return 0;
        }
        SDL_SetTextureBlendMode(grid.texture, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(grid.texture, SDL_ScaleModeNearest);
    }
    SDL_PixelFormat* pixel =
        SDL_BYTESPERPIXEL(grid.format) == 4 ? SDL_AllocFormat(grid.format) : nullptr;
    if (pixel == nullptr) {
        return 0;
    }
    VUK__Picture& picture = grid.picture;
    picture.glyphs = &grid.glyphs;
    picture.chars = VUK__Vdu;
    picture.colours = VUK__Colour;
    picture.lastChars = grid.composedChar;
    picture.lastColours = grid.composedColour;
    picture.paper = SDL_MapRGBA(pixel, 0, 16, 32, 255);
    for (int i = 0; i < 16; ++i) {
        const uint8_t* rgb = VUK__RGBI2SDL[i];
        picture.ink[i] = SDL_MapRGBA(pixel, rgb[0], rgb[1], rgb[2], 255);
    }
    SDL_FreeFormat(pixel);
    return 1;
}

// Forgets what was made, and makes it again for this font, way and cell
// size.
static void remake(const SDLTXT_FontSpec* font, uint8_t way, int32_t cellW, int32_t cellH) {
    if (grid.texture != nullptr && grid.renderer == VUK__sRender) {
        SDL_DestroyTexture(grid.texture);
    }
    grid.texture = nullptr;
    grid.renderer = VUK__sRender;
    grid.font = font;
    grid.fontChanges = SDLTXT_FontChanges();
    grid.fontTexture = font->pTexture;
    grid.firstChar = font->firstChar;
    grid.numChars = font->numChars;
    grid.height = font->height;
    grid.way = way;
    grid.cellW = cellW;
    grid.cellH = cellH;
    grid.shownValid = 0;
    grid.failed = !make(way);
}

// The window's surface is the software renderer's: the strips and the grid
// go straight into it once whatever the program drew, queued on the
// renderer, has landed there. The draw colour is left as the per-cell
// refresh leaves it.
static int drawExact(int32_t outW, int32_t outH) {
    SDL_SetRenderDrawColor(VUK__sRender, 0, 16, 32, 255);
    SDL_RenderFlush(VUK__sRender);
    SDL_Surface* surface = SDL_GetWindowSurface(VUK__hWin);
    if (surface == nullptr || surface->w != outW || surface->h != outH ||
        surface->format->format != grid.format || surface->pitch % 4 != 0 ||
        SDL_LockSurface(surface) != 0) {
        return 0;
    }
    if (surface != grid.surface || surface->pixels != grid.pixels || outW != grid.outW ||
        outH != grid.outH || surface->pitch != grid.pitch) {
        // A new surface: what the window shows is not known.
        grid.shownValid = 0;
        grid.surface = surface;
        grid.pixels = surface->pixels;
        grid.outW = outW;
        grid.outH = outH;
        grid.pitch = surface->pitch;
    }
    VUK__ComposeWindow(static_cast<uint32_t*>(surface->pixels), surface->pitch / 4, outW, outH,
                       &grid.picture, &grid.changes);
    SDL_UnlockSurface(surface);
    std::memcpy(grid.composedChar, VUK__Vdu, CELLS);
    std::memcpy(grid.composedColour, VUK__Colour, CELLS);
    return 1;
}

// The first and last rows whose cells differ from what the texture shows.
static int changedRows(int32_t* first, int32_t* last) {
    if (!grid.shownValid) {
        *first = 0;
        *last = VUK_ROWS - 1;
        return 1;
    }
    *first = VUK_ROWS;
    *last = -1;
    for (int32_t row = 0; row < VUK_ROWS; ++row) {
        const int32_t at = row * VUK_COLUMNS;
        if (std::memcmp(grid.shownChar + at, VUK__Vdu + at, VUK_COLUMNS) != 0 ||
            std::memcmp(grid.shownColour + at, VUK__Colour + at, VUK_COLUMNS) != 0) {
            *first = row < *first ? row : *first;
            *last = row;
        }
    }
    // A row's newlines reach the first cell of the row below.
    if (*last >= 0 && *last < VUK_ROWS - 1 && VUK__NewlineDrawn(&grid.glyphs)) {
        ++*last;
    }
    return *last >= 0;
}

// The last row's newlines reach the strip below the grid, outside the
// texture: the last one (drawn over the others, in the same glyph) is
// printed there as the per-cell refresh prints it.
static void drawNewlineBelow(void) {
    if (!VUK__NewlineDrawn(&grid.glyphs)) {
        return;
    }
    const int32_t at = (VUK_ROWS - 1) * VUK_COLUMNS;
    for (int32_t column = VUK_COLUMNS - 1; column >= 0; --column) {
        if (VUK__Vdu[at + column] == 10) {
            const uint8_t* rgb = VUK__RGBI2SDL[VUK__Colour[at + column] & 15];
            SDLTXT_SetColor(rgb[0], rgb[1], rgb[2]);
            SDLTXT_SetCursorPos(~column, ~(VUK_ROWS - 1));
            SDLTXT_PrintChar(10);
            return;
        }
    }
}

static int drawScaled(const SDLTXT_FontSpec* font) {
    int32_t first = 0, last = 0;
    if (changedRows(&first, &last)) {
        const int32_t h = grid.glyphs.h;
        const SDL_Rect rows = {0, first * h, VUK_COLUMNS * grid.glyphs.w, (last - first + 1) * h};
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(grid.texture, &rows, &pixels, &pitch) != 0) {
            grid.shownValid = 0;
            return 0;
        }
        VUK__ComposeRows(static_cast<uint32_t*>(pixels), pitch / 4, &grid.picture, first,
                         last - first + 1);
        SDL_UnlockTexture(grid.texture);
        const size_t at = static_cast<size_t>(first) * VUK_COLUMNS;
        const size_t n = static_cast<size_t>(last - first + 1) * VUK_COLUMNS;
        std::memcpy(grid.shownChar + at, VUK__Vdu + at, n);
        std::memcpy(grid.shownColour + at, VUK__Colour + at, n);
        grid.shownValid = 1;
    }
    SDL_SetRenderDrawColor(VUK__sRender, 0, 16, 32, 255);
    SDL_RenderClear(VUK__sRender);
    const SDL_Rect dest = {0, 0, VUK_COLUMNS * font->outWidth, VUK_ROWS * font->outHeight};
    SDL_RenderCopy(VUK__sRender, grid.texture, nullptr, &dest);
    drawNewlineBelow();
    return 1;
}

// SDLTXT's cursor and colour as the per-cell loop leaves them: after the
// last non-space cell (on it, for a code the font lacks; at the start of the
// next line, for a newline), in that cell's colour.
static void leaveSdltxtAsCells(const SDLTXT_FontSpec* font) {
    int32_t last = CELLS - 1;
    while (last >= 0 && VUK__Vdu[last] == 32) {
        --last;
    }
    if (last < 0) {
        return;
    }
    const uint8_t* rgb = VUK__RGBI2SDL[VUK__Colour[last] & 15];
    SDLTXT_SetColor(rgb[0], rgb[1], rgb[2]);
    const int32_t column = last % VUK_COLUMNS, row = last / VUK_COLUMNS;
    const uint8_t code = VUK__Vdu[last];
    if (code == 10) {
        SDLTXT_SetCursorPos(0, (row + 1) * font->outHeight);
        return;
    }
    const VUK__Glyphs& g = grid.glyphs;
    const int drawn = g.maskOf[code] != static_cast<uint32_t>(g.count * g.w * g.h);
    SDLTXT_SetCursorPos((column + drawn) * font->outWidth, row * font->outHeight);
}

uint8_t VUK__DrawFast(void) {
    const SDLTXT_FontSpec* font = SDLTXT_CurrentFont();
    int outW = 0, outH = 0;
    if (SDL_GetRendererOutputSize(VUK__sRender, &outW, &outH) != 0) {
        return 0;
    }
    const uint8_t way = chooseWay(font, outW, outH);
    if (way == 0) {
        return 0;
    }
    const int32_t cellW = way == VUK__DRAWN_EXACT ? font->outWidth : 8;
    const int32_t cellH = way == VUK__DRAWN_EXACT ? font->outHeight : font->height;
    if (!upToDate(font, way, cellW, cellH)) {
        remake(font, way, cellW, cellH);
    }
    if (grid.failed) {
        return 0;
    }
    if (!(way == VUK__DRAWN_EXACT ? drawExact(outW, outH) : drawScaled(font))) {
        return 0;
    }
    leaveSdltxtAsCells(font);
    return way;
}

// Exact way: the tiles that changed since the last present, or the whole
// window where what it shows is not known, straight from the surface to the
// window. That is what SDL_RenderPresent does on the software renderer,
// whose drawing has landed in the surface already, but for the whole
// window. Where the user has asked SDL to pace presents to the display
// (SDL_RENDER_VSYNC), every refresh is presented by SDL_RenderPresent, so
// that one that changed nothing still keeps the pace.
uint8_t VUK__PresentFast(void) {
    if (grid.way != VUK__DRAWN_EXACT) {
        return 0;
    }
    if (VUK__lastDrawn != VUK__DRAWN_EXACT) {
        grid.shownValid = 0; // the window shows another picture
        return 0;
    }
    int presented = 1;
    if (SDL_GetHintBoolean(SDL_HINT_RENDER_VSYNC, SDL_FALSE)) {
        SDL_RenderPresent(VUK__sRender);
    } else {
        if (!grid.shownValid) {
            std::memset(&grid.changes, 1, sizeof grid.changes);
        } else {
            VUK__MarkChangedCells(&grid.changes, VUK__Vdu, VUK__Colour, grid.shownChar,
                                  grid.shownColour);
        }
        static VUK__Rect rects[VUK__MAX_RECTS];
        static SDL_Rect sdlRects[VUK__MAX_RECTS];
        const int32_t n =
            VUK__ChangedRects(&grid.changes, grid.outW, grid.outH, grid.cellW, grid.cellH, rects);
        for (int32_t i = 0; i < n; ++i) {
            sdlRects[i] = {rects[i].x, rects[i].y, rects[i].w, rects[i].h};
        }
        presented = n == 0 || SDL_UpdateWindowSurfaceRects(VUK__hWin, sdlRects, n) == 0;
    }
    std::memset(&grid.changes, 0, sizeof grid.changes);
    std::memcpy(grid.shownChar, VUK__Vdu, CELLS);
    std::memcpy(grid.shownColour, VUK__Colour, CELLS);
    grid.shownValid = static_cast<uint8_t>(presented);
    return 1;
}

void VUK__NoteWindowEvent(uint8_t event) {
    switch (event) {
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESIZED:
        if (grid.way == VUK__DRAWN_EXACT) {
            grid.shownValid = 0;
        }
        break;
    default:
        break;
    }
}

void VUK__ReleaseGrid(void) {
    if (grid.texture != nullptr) {
        SDL_DestroyTexture(grid.texture);
    }
    VUK__GlyphsFree(&grid.glyphs);
    std::memset(&grid, 0, sizeof grid);
}
