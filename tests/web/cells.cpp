/*
 * Fills the glyphs and the grid from fixed arithmetic, so that separate builds draw identical
 * cells; the change overwrites parts of that grid and so comes second.
 */
#include "tests/web/cells.h"

#include <cstdint>

#include "vuk/vuk.h"

void cells_Draw(void) {
    // 128 glyphs of 8 rows, each row a pattern of its own.
    static uint8_t rows[128 * 8];
    for (int i = 0; i < 128 * 8; ++i) {
        // From one glyph to the next the value moves by 8 * 37 + 11 = 307, which is 51 modulo 256;
        // 51 is odd, so no two of the 128 glyphs are alike.
        rows[i] = static_cast<uint8_t>(i * 37 + (i >> 3) * 11 + 1);
    }
    VUK_UDG_Init(rows, 128, sizeof rows);
    for (int i = 0; i < VUK_COLUMNS * VUK_ROWS; ++i) {
        const int row = i / VUK_COLUMNS, column = i % VUK_COLUMNS;
        VUK_ScreenSet(static_cast<uint16_t>(i), static_cast<uint8_t>(i),
                      static_cast<uint8_t>((row + column) & 31));
    }
}

void cells_Change(void) {
    VUK_GotoXY(5, 11);
    VUK_Ink(4);
    VUK_PrintStr("ONLY THE ROWS THAT CHANGED");
    for (int column = 0; column < VUK_COLUMNS; ++column) {
        VUK__Colour[40 * VUK_COLUMNS + column] = static_cast<uint8_t>(column % 16);
    }
}
