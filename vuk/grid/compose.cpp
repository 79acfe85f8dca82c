// The composer (compose.h). Each cell is written as its mask in the ink over
// the clear colour, four pixels at a time where the compiler can; a row of
// pixels counts as changed when any word it gets differs from the word it
// held.
#include "vuk/grid/compose.h"

#include <cstring>

#include "vuk/vuk.h"

// Four pixels at a time, where the compiler can.
typedef uint32_t Pixels4 __attribute__((vector_size(16)));

// One row of a cell's pixels: w words of the mask row in the ink over the
// paper; returns non-zero when the row differs from what `out` held.
static uint32_t cellRow(uint32_t* out, const uint32_t* mask, int32_t w, uint32_t paper,
                        uint32_t change) {
    const Pixels4 paper4 = {paper, paper, paper, paper};
    const Pixels4 change4 = {change, change, change, change};
    Pixels4 differ4 = {0, 0, 0, 0};
    int32_t x = 0;
    for (; x + 4 <= w; x += 4) {
        Pixels4 m, old;
        std::memcpy(&m, mask + x, sizeof m);
        std::memcpy(&old, out + x, sizeof old);
        const Pixels4 p = paper4 ^ (m & change4);
        differ4 |= p ^ old;
        std::memcpy(out + x, &p, sizeof p);
    }
    uint32_t differ = differ4[0] | differ4[1] | differ4[2] | differ4[3];
    for (; x < w; ++x) {
        const uint32_t p = paper ^ (mask[x] & change);
        differ |= p ^ out[x];
        out[x] = p;
    }
    return differ;
}

// n words of the clear colour; non-zero when any differed.
static uint32_t fill(uint32_t* out, int32_t n, uint32_t paper) {
    uint32_t differ = 0;
    for (int32_t x = 0; x < n; ++x) {
        differ |= out[x] ^ paper;
        out[x] = paper;
    }
    return differ;
}

// Pixel row y of the picture, inside the grid's row `row` at row `inCell`
// of its cells; non-zero when it differs from what it held.
static uint32_t gridLine(const VUK__Picture* picture, const VUK__Glyphs* glyphs,
                         const uint8_t* chars, const uint8_t* colours, uint32_t paper,
                         const uint32_t ink[16], int32_t y, int32_t row, int32_t inCell) {
    const int32_t cw = glyphs->w;
    uint32_t* line = picture->pixels + static_cast<size_t>(y) * picture->pitch;
    const uint8_t* c = chars + row * VUK_COLUMNS;
    const uint8_t* k = colours + row * VUK_COLUMNS;
    uint32_t differ = 0;
    for (int32_t column = 0; column < VUK_COLUMNS; ++column) {
        const uint32_t* mask = glyphs->masks + glyphs->maskOf[c[column]] + inCell * cw;
        differ |= cellRow(line + column * cw, mask, cw, paper, paper ^ ink[k[column] & 15]);
    }
    return differ | fill(line + VUK_COLUMNS * cw, picture->w - VUK_COLUMNS * cw, paper);
}

int32_t VUK__Compose(const VUK__Picture* picture, const VUK__Glyphs* glyphs, const uint8_t* chars,
                     const uint8_t* colours, uint32_t paper, const uint32_t ink[16],
                     uint8_t* changed) {
    const int32_t gridH = glyphs->masks != nullptr ? VUK_ROWS * glyphs->h : 0;
    int32_t count = 0;
    for (int32_t y = 0; y < picture->h; ++y) {
        const uint32_t differ =
            y < gridH ? gridLine(picture, glyphs, chars, colours, paper, ink, y, y / glyphs->h,
                                 y % glyphs->h)
                      : fill(picture->pixels + static_cast<size_t>(y) * picture->pitch, picture->w,
                             paper);
        changed[y] = differ != 0;
        count += differ != 0;
    }
    return count;
}

int32_t VUK__ComposeRow(const VUK__Picture* picture, const VUK__Glyphs* glyphs,
                        const uint8_t* chars, const uint8_t* colours, uint32_t paper,
                        const uint32_t ink[16], int32_t row, uint8_t* changed) {
    if (glyphs->masks == nullptr) {
        return 0;
    }
    int32_t count = 0;
    for (int32_t inCell = 0; inCell < glyphs->h; ++inCell) {
        const int32_t y = row * glyphs->h + inCell;
        const uint32_t differ =
            gridLine(picture, glyphs, chars, colours, paper, ink, y, row, inCell);
        changed[y] = differ != 0;
        count += differ != 0;
    }
    return count;
}
