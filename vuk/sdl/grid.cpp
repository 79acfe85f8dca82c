// The fast refresh: the grid composed on the CPU from glyph masks, so that
// a refresh costs what the window's area and what changed cost, not one
// glyph copy per cell. Two ways, by renderer:
// - Exact (the software renderer): cells at their drawn size, from masks
//   sampled as SDL scales a glyph, composed straight into the window's
//   surface, which is what the software renderer draws into, once the
//   drawing queued on the renderer has landed there. The window's pixels are
//   those of the per-cell refresh. Every refresh draws the whole grid anyway
//   (whatever the program drew must be covered), so every cell is composed
//   each time, and nothing of the grid is kept.
// - Scaled (the others, such as GL): cells at the font's own 8 x height,
//   the whole grid in one texture that the renderer scales once, as it
//   scales each glyph in the per-cell refresh; only the rows that changed
//   are composed and uploaded.
// Whatever either cannot show as the per-cell refresh would is left to it:
// a render target, viewport, clip or scale set on the renderer, a font
// texture drawn otherwise than blended at full alpha with nearest scaling,
// a font whose range draws the newline (it moves SDLTXT's cursor), a grid
// larger than the window, a window surface of other than 32-bit pixels.
#include <cstring>

#include "vuk/sdl/glyphs_int.h"
#include "vuk/sdl/sdltxt_int.h"
#include "vuk/sdl/vuksdl_int.h"
#include "vuk/vuk.h"

enum { CELLS = VUK_COLUMNS * VUK_ROWS };

// Four pixels at a time, where the compiler can.
typedef uint32_t Pixels4 __attribute__((vector_size(16)));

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
    // The masks, the scaled way's texture and the colours in the pixel
    // format that is composed into.
    VUK__Glyphs glyphs;
    SDL_Texture* texture;
    uint32_t format;
    uint32_t paper;
    uint32_t ink[16];
    // Scaled way: the cells that the texture shows.
    uint8_t shownValid;
    uint8_t shownChar[CELLS];
    uint8_t shownColour[CELLS];
} grid;

// One cell: its mask in the ink over the paper, w x h pixels.
static void composeCell(uint32_t* out, int32_t pitch, const uint32_t* mask, int32_t w, int32_t h,
                        uint32_t paper, uint32_t ink) {
    const uint32_t change = paper ^ ink;
    const Pixels4 paper4 = {paper, paper, paper, paper};
    const Pixels4 change4 = {change, change, change, change};
    for (int32_t y = 0; y < h; ++y) {
        int32_t x = 0;
        for (; x + 4 <= w; x += 4) {
            Pixels4 m;
            std::memcpy(&m, mask + x, sizeof m);
            const Pixels4 p = paper4 ^ (m & change4);
            std::memcpy(out + x, &p, sizeof p);
        }
        for (; x < w; ++x) {
            out[x] = paper ^ (mask[x] & change);
        }
        out += pitch;
        mask += w;
    }
}

// Every cell of one grid row, into the texture's pixels at that row's top.
static void composeRow(uint32_t* out, int32_t pitch, int32_t row) {
    const VUK__Glyphs& g = grid.glyphs;
    const uint8_t* chars = VUK__Vdu + row * VUK_COLUMNS;
    const uint8_t* colours = VUK__Colour + row * VUK_COLUMNS;
    for (int32_t column = 0; column < VUK_COLUMNS; ++column) {
        composeCell(out + column * g.w, pitch, g.masks + g.maskOf[chars[column]], g.w, g.h,
                    grid.paper, grid.ink[colours[column] & 15]);
    }
}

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
    if (font == nullptr || font->pTexture == nullptr || font->width != 8 ||
        static_cast<uint8_t>(10 - static_cast<uint32_t>(font->firstChar)) < font->numChars) {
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
    grid.paper = SDL_MapRGBA(pixel, 0, 16, 32, 255);
    for (int i = 0; i < 16; ++i) {
        const uint8_t* rgb = VUK__RGBI2SDL[i];
        grid.ink[i] = SDL_MapRGBA(pixel, rgb[0], rgb[1], rgb[2], 255);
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

// The clear colour on the strips right of and below the grid, in pixels of
// pitch bytes a row; the grid covers the rest of the window.
static void fillStrips(void* pixels, int pitch, int32_t outW, int32_t outH, int32_t gridW,
                       int32_t gridH) {
    for (int32_t y = 0; y < outH; ++y) {
        uint32_t* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels) + y * pitch);
        for (int32_t x = y < gridH ? gridW : 0; x < outW; ++x) {
            row[x] = grid.paper;
        }
    }
}

// Composes grid rows [first, first + count) into pixels at the first one's
// top.
static void composeRows(void* pixels, int pitch, int32_t first, int32_t count) {
    const int32_t h = grid.glyphs.h;
    for (int32_t k = 0; k < count; ++k) {
        composeRow(reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels) + k * h * pitch),
                   pitch / 4, first + k);
    }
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
        surface->format->format != grid.format || SDL_LockSurface(surface) != 0) {
        return 0;
    }
    fillStrips(surface->pixels, surface->pitch, outW, outH, VUK_COLUMNS * grid.glyphs.w,
               VUK_ROWS * grid.glyphs.h);
    composeRows(surface->pixels, surface->pitch, 0, VUK_ROWS);
    SDL_UnlockSurface(surface);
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
    return *last >= 0;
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
        composeRows(pixels, pitch, first, last - first + 1);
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

void VUK__ReleaseGrid(void) {
    if (grid.texture != nullptr) {
        SDL_DestroyTexture(grid.texture);
    }
    VUK__GlyphsFree(&grid.glyphs);
    std::memset(&grid, 0, sizeof grid);
}
