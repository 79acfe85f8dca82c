// The composer: cells into 32-bit pixels from glyph masks, a cell at a
// time, and the record of the tiles whose pixels changed.
//
// Composing a window compares before it writes: a cell that is as it was
// last composed is read against its mask in its colours and written only
// where it differs, and a cell that changed is written at once; so a window
// whose pixels are right already is only read. A row of a cell is taken in
// whole vectors of eight pixels, the last one overlapping the one before
// where the cell's width is no multiple of eight, and the functions that
// run over a whole window have a copy for processors with AVX2, which take
// the eight in one step (the others in two).
#include "vuk/grid/compose.h"

#include <cstring>

// Eight and four pixels at a time, where the compiler can.
typedef uint32_t Pixels8 __attribute__((vector_size(32)));

// The widest vector that a cell is taken in: eight pixels where the
// processor has them (AVX2, chosen at run time), four in WebAssembly, whose
// vectors are four pixels wide and which splits a wider one at a cost.
#if defined(__wasm__)
enum { CELL_LANES = 4 };
#else
enum { CELL_LANES = 8 };
#endif
typedef uint32_t Pixels4 __attribute__((vector_size(16)));

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define WHOLE_WINDOW __attribute__((target_clones("avx2", "default")))
#else
#define WHOLE_WINDOW
#endif
#define INLINE inline __attribute__((always_inline))

// One cell: its mask in the ink over the paper, w x h pixels, for cells at
// least as wide as V.
template <typename V>
static INLINE void composeCellBy(uint32_t* out, int32_t pitch, const uint32_t* mask, int32_t w,
                                 int32_t h, uint32_t paper, uint32_t change) {
    const int32_t lanes = sizeof(V) / 4, last = w - lanes;
    const V paperV = V{} + paper, changeV = V{} + change;
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0;; x += lanes) {
            x = x < last ? x : last;
            V m;
            std::memcpy(&m, mask + x, sizeof m);
            const V p = paperV ^ (m & changeV);
            std::memcpy(out + x, &p, sizeof p);
            if (x == last) {
                break;
            }
        }
        out += pitch;
        mask += w;
    }
}

static INLINE void composeCell(uint32_t* out, int32_t pitch, const uint32_t* mask, int32_t w,
                               int32_t h, uint32_t paper, uint32_t ink) {
    const uint32_t change = paper ^ ink;
    if (CELL_LANES == 8 && w >= 8) {
        composeCellBy<Pixels8>(out, pitch, mask, w, h, paper, change);
    } else if (w >= 4) {
        composeCellBy<Pixels4>(out, pitch, mask, w, h, paper, change);
    } else {
        for (int32_t y = 0; y < h; ++y, out += pitch, mask += w) {
            for (int32_t x = 0; x < w; ++x) {
                out[x] = paper ^ (mask[x] & change);
            }
        }
    }
}

// Whether any pixel of a cell at least as wide as V differs from its mask
// in the ink over the paper.
template <typename V>
static INLINE int cellDiffersBy(const uint32_t* out, int32_t pitch, const uint32_t* mask, int32_t w,
                                int32_t h, uint32_t paper, uint32_t change) {
    const int32_t lanes = sizeof(V) / 4, last = w - lanes;
    const V paperV = V{} + paper, changeV = V{} + change;
    V body = {}, tail = {};
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < last; x += lanes) {
            V m, o;
            std::memcpy(&m, mask + x, sizeof m);
            std::memcpy(&o, out + x, sizeof o);
            body |= o ^ paperV ^ (m & changeV);
        }
        V m, o;
        std::memcpy(&m, mask + last, sizeof m);
        std::memcpy(&o, out + last, sizeof o);
        tail |= o ^ paperV ^ (m & changeV);
        out += pitch;
        mask += w;
    }
    body |= tail;
    uint64_t halves[sizeof(V) / 8];
    std::memcpy(halves, &body, sizeof halves);
    uint64_t any = 0;
    for (uint64_t half : halves) {
        any |= half;
    }
    return any != 0;
}

static INLINE int cellDiffers(const uint32_t* out, int32_t pitch, const uint32_t* mask, int32_t w,
                              int32_t h, uint32_t paper, uint32_t ink) {
    const uint32_t change = paper ^ ink;
    if (CELL_LANES == 8 && w >= 8) {
        return cellDiffersBy<Pixels8>(out, pitch, mask, w, h, paper, change);
    }
    if (w >= 4) {
        return cellDiffersBy<Pixels4>(out, pitch, mask, w, h, paper, change);
    }
    uint32_t any = 0;
    for (int32_t y = 0; y < h; ++y, out += pitch, mask += w) {
        for (int32_t x = 0; x < w; ++x) {
            any |= out[x] ^ paper ^ (mask[x] & change);
        }
    }
    return any != 0;
}

// Whether any of pixels [x0, x1) of h rows is not `value`.
static INLINE int unevenBlock(const uint32_t* out, int32_t pitch, int32_t x0, int32_t x1, int32_t h,
                              uint32_t value) {
    if (x1 - x0 < 8) {
        uint32_t any = 0;
        for (int32_t y = 0; y < h; ++y, out += pitch) {
            for (int32_t x = x0; x < x1; ++x) {
                any |= out[x] ^ value;
            }
        }
        return any != 0;
    }
    const int32_t last = x1 - 8;
    const Pixels8 valueV = Pixels8{} + value;
    Pixels8 body = {}, tail = {};
    for (int32_t y = 0; y < h; ++y, out += pitch) {
        for (int32_t x = x0; x < last; x += 8) {
            Pixels8 o;
            std::memcpy(&o, out + x, sizeof o);
            body |= o ^ valueV;
        }
        Pixels8 o;
        std::memcpy(&o, out + last, sizeof o);
        tail |= o ^ valueV;
    }
    body |= tail;
    uint64_t halves[4];
    std::memcpy(halves, &body, sizeof halves);
    return (halves[0] | halves[1] | halves[2] | halves[3]) != 0;
}

// Pixels [x0, x1) of h rows made `value` where any is not; whether any was.
static INLINE int evenBlock(uint32_t* out, int32_t pitch, int32_t x0, int32_t x1, int32_t h,
                            uint32_t value) {
    if (!unevenBlock(out, pitch, x0, x1, h, value)) {
        return 0;
    }
    for (int32_t y = 0; y < h; ++y, out += pitch) {
        for (int32_t x = x0; x < x1; ++x) {
            out[x] = value;
        }
    }
    return 1;
}

// A cell's rows lie far apart in memory, and the processor does not foresee
// them as it foresees a row; so a cell some way ahead is asked for while
// this one is compared, which halves the time where the window's pixels
// have to come from memory (after a sleep, say). Past a band's last cell
// this reaches the strip, and past the window's end nothing: asking for
// memory never faults.
enum { AHEAD = 8 }; // cells

// A line of memory holds 16 pixels: asking for every 16th pixel of each
// cell's rows asks for every line, the one where a cell ends being the
// next cell's first.
static INLINE void prefetchCell(const uint32_t* cell, int32_t pitch, int32_t w, int32_t h) {
    for (int32_t y = 0; y < h; ++y, cell += pitch) {
        for (int32_t x = 0; x < w; x += 16) {
            __builtin_prefetch(cell + x);
        }
    }
}

// The newline's glyph where a row's newlines reach the first cell of the
// row below, in the colour of the row's last one, which the per-cell
// refresh draws last; none (a null mask) where the row holds none or the
// font does not draw it.
struct Under {
    const uint32_t* mask;
    uint32_t ink;
};

static Under newlineBelow(const VUK__Picture* picture, int32_t row) {
    const VUK__Glyphs& g = *picture->glyphs;
    if (row < 0 || !VUK__NewlineDrawn(&g)) {
        return {nullptr, 0};
    }
    const uint8_t* chars = picture->chars + row * VUK_COLUMNS;
    for (int32_t column = VUK_COLUMNS - 1; column >= 0; --column) {
        if (chars[column] == 10) {
            const uint8_t colour = picture->colours[row * VUK_COLUMNS + column];
            return {g.masks + g.newline, picture->ink[colour & 15]};
        }
    }
    return {nullptr, 0};
}

// A pixel of a cell that a newline reaches: the newline's glyph over the
// paper, and the cell's own glyph over that.
static INLINE uint32_t layered(uint32_t under, uint32_t underInk, uint32_t mask, uint32_t ink,
                               uint32_t paper) {
    const uint32_t below = paper ^ (under & (paper ^ underInk));
    return below ^ (mask & (below ^ ink));
}

static void composeLayered(uint32_t* out, int32_t pitch, Under under, const uint32_t* mask,
                           int32_t w, int32_t h, uint32_t paper, uint32_t ink) {
    for (int32_t y = 0; y < h; ++y, out += pitch, mask += w) {
        for (int32_t x = 0; x < w; ++x) {
            out[x] = layered(under.mask[y * w + x], under.ink, mask[x], ink, paper);
        }
    }
}

static int layeredDiffers(const uint32_t* out, int32_t pitch, Under under, const uint32_t* mask,
                          int32_t w, int32_t h, uint32_t paper, uint32_t ink) {
    uint32_t any = 0;
    for (int32_t y = 0; y < h; ++y, out += pitch, mask += w) {
        for (int32_t x = 0; x < w; ++x) {
            any |= out[x] ^ layered(under.mask[y * w + x], under.ink, mask[x], ink, paper);
        }
    }
    return any != 0;
}

static INLINE void composeRow(uint32_t* out, int32_t pitch, const VUK__Picture* picture,
                              int32_t row) {
    const VUK__Glyphs& g = *picture->glyphs;
    const uint8_t* chars = picture->chars + row * VUK_COLUMNS;
    const uint8_t* colours = picture->colours + row * VUK_COLUMNS;
    const Under under = newlineBelow(picture, row - 1);
    for (int32_t column = 0; column < VUK_COLUMNS; ++column) {
        const uint32_t* mask = g.masks + g.maskOf[chars[column]];
        const uint32_t ink = picture->ink[colours[column] & 15];
        if (column == 0 && under.mask != nullptr) {
            composeLayered(out, pitch, under, mask, g.w, g.h, picture->paper, ink);
        } else {
            composeCell(out + column * g.w, pitch, mask, g.w, g.h, picture->paper, ink);
        }
    }
}

WHOLE_WINDOW
void VUK__ComposeRows(uint32_t* pixels, int32_t pitch, const VUK__Picture* picture, int32_t first,
                      int32_t count) {
    const int32_t h = picture->glyphs->h;
    for (int32_t k = 0; k < count; ++k) {
        composeRow(pixels + k * h * pitch, pitch, picture, first + k);
    }
}

int32_t VUK__ComposeNewlineBelow(uint32_t* pixels, int32_t pitch, int32_t h,
                                 const VUK__Picture* picture) {
    const VUK__Glyphs& g = *picture->glyphs;
    const int32_t gridH = VUK_ROWS * g.h, rows = h - gridH < g.h ? h - gridH : g.h;
    if (rows <= 0) {
        return 0;
    }
    const Under under = newlineBelow(picture, VUK_ROWS - 1);
    uint32_t* below = pixels + gridH * pitch;
    if (under.mask != nullptr) {
        composeCell(below, pitch, under.mask, g.w, rows, picture->paper, under.ink);
    } else {
        evenBlock(below, pitch, 0, g.w, rows, picture->paper);
    }
    return rows;
}

WHOLE_WINDOW
void VUK__ComposeWindow(uint32_t* pixels, int32_t pitch, int32_t w, int32_t h,
                        const VUK__Picture* picture, VUK__Changes* changes) {
    const VUK__Glyphs& g = *picture->glyphs;
    const uint32_t paper = picture->paper;
    const int32_t gridW = VUK_COLUMNS * g.w, gridH = VUK_ROWS * g.h;
    for (int32_t row = 0; row < VUK_ROWS; ++row) {
        uint32_t* top = pixels + row * g.h * pitch;
        const uint8_t* chars = picture->chars + row * VUK_COLUMNS;
        const uint8_t* colours = picture->colours + row * VUK_COLUMNS;
        const uint8_t* lastChars = picture->lastChars + row * VUK_COLUMNS;
        const uint8_t* lastColours = picture->lastColours + row * VUK_COLUMNS;
        uint8_t* marks = changes->tile[row];
        int32_t column = 0;
        // The first cell, where the row above's newlines reach it: compared
        // always, since they are not among this cell's last values.
        const Under under = newlineBelow(picture, row - 1);
        if (under.mask != nullptr) {
            const uint32_t* mask = g.masks + g.maskOf[chars[0]];
            const uint32_t ink = picture->ink[colours[0] & 15];
            if (layeredDiffers(top, pitch, under, mask, g.w, g.h, paper, ink)) {
                composeLayered(top, pitch, under, mask, g.w, g.h, paper, ink);
                marks[0] = 1;
            }
            column = 1;
        }
        for (; column < VUK_COLUMNS; ++column) {
            uint32_t* out = top + column * g.w;
            prefetchCell(out + AHEAD * g.w, pitch, g.w, g.h);
            const uint32_t* mask = g.masks + g.maskOf[chars[column]];
            const uint32_t ink = picture->ink[colours[column] & 15];
            if (chars[column] != lastChars[column] || colours[column] != lastColours[column] ||
                cellDiffers(out, pitch, mask, g.w, g.h, paper, ink)) {
                composeCell(out, pitch, mask, g.w, g.h, paper, ink);
                marks[column] = 1;
            }
        }
        marks[VUK_COLUMNS] |= evenBlock(top, pitch, gridW, w, g.h, paper);
    }
    // The strip below, a tile at a time where any of it changed; the last
    // row's newlines reach its first tile.
    uint32_t* below = pixels + gridH * pitch;
    const int32_t belowH = h - gridH;
    const Under under = newlineBelow(picture, VUK_ROWS - 1);
    if (under.mask == nullptr && !unevenBlock(below, pitch, 0, w, belowH, paper)) {
        return;
    }
    uint8_t* marks = changes->tile[VUK_ROWS];
    int32_t column = 0;
    if (under.mask != nullptr) {
        const int32_t reached = belowH < g.h ? belowH : g.h;
        if (reached > 0 && cellDiffers(below, pitch, under.mask, g.w, reached, paper, under.ink)) {
            composeCell(below, pitch, under.mask, g.w, reached, paper, under.ink);
            marks[0] = 1;
        }
        marks[0] |= evenBlock(below + reached * pitch, pitch, 0, g.w, belowH - reached, paper);
        column = 1;
    }
    for (; column < VUK_COLUMNS; ++column) {
        marks[column] |= evenBlock(below, pitch, column * g.w, (column + 1) * g.w, belowH, paper);
    }
    marks[VUK_COLUMNS] |= evenBlock(below, pitch, gridW, w, belowH, paper);
}

void VUK__MarkChangedCells(VUK__Changes* changes, const uint8_t* chars, const uint8_t* colours,
                           const uint8_t* otherChars, const uint8_t* otherColours) {
    for (int32_t row = 0; row < VUK_ROWS; ++row) {
        const int32_t at = row * VUK_COLUMNS;
        uint8_t* marks = changes->tile[row];
        for (int32_t column = 0; column < VUK_COLUMNS; ++column) {
            marks[column] |= (chars[at + column] != otherChars[at + column]) |
                             (colours[at + column] != otherColours[at + column]);
        }
    }
}

int32_t VUK__ChangedRects(const VUK__Changes* changes, int32_t w, int32_t h, int32_t cellW,
                          int32_t cellH, VUK__Rect* rects) {
    // The rectangles that reach the bottom of the band above, left to
    // right, which a run of the same tiles in this band makes grow.
    int32_t open[VUK__TILES], opened = 0;
    int32_t n = 0;
    for (int32_t band = 0; band < VUK__BANDS; ++band) {
        const int32_t y0 = band * cellH, y1 = band < VUK_ROWS ? y0 + cellH : h;
        int32_t next[VUK__TILES], nexts = 0, above = 0;
        const uint8_t* marks = changes->tile[band];
        for (int32_t t = 0; t < VUK__TILES && y1 > y0;) {
            if (!marks[t]) {
                ++t;
                continue;
            }
            // A run of marked tiles, through gaps small enough to send.
            const int32_t first = t;
            int32_t end = t;
            while (t < VUK__TILES && marks[t]) {
                while (t < VUK__TILES && marks[t]) {
                    ++t;
                }
                end = t;
                int32_t gap = t;
                while (gap < VUK__TILES && !marks[gap]) {
                    ++gap;
                }
                if (gap < VUK__TILES && (gap - t) * cellW * (y1 - y0) <= VUK__GAP_PIXELS) {
                    t = gap;
                }
            }
            const int32_t x0 = first * cellW, x1 = end < VUK__TILES ? end * cellW : w;
            if (x1 <= x0) {
                continue;
            }
            while (above < opened && rects[open[above]].x < x0) {
                ++above;
            }
            int32_t r = above < opened ? open[above] : -1;
            if (r >= 0 && rects[r].x == x0 && rects[r].w == x1 - x0 &&
                rects[r].y + rects[r].h == y0) {
                rects[r].h += y1 - y0;
            } else {
                r = n++;
                rects[r] = {x0, y0, x1 - x0, y1 - y0};
            }
            next[nexts++] = r;
        }
        std::memcpy(open, next, nexts * sizeof *next);
        opened = nexts;
    }
    return n;
}
