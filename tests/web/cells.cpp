/*
 * Computes glyphs and cells from their indexes alone, so each run draws the same grid. cells_Draw
 * and cells_AllCodes overwrite every cell; cells_Change edits a few, so it comes after one of
 * them.
 */
#include "tests/web/cells.h"

#include <cstdint>

#include "vuk/vuk.h"

// Glyphs of 8 rows, each row a pattern of its own.
static void addGlyphs(uint16_t firstCode, int count) {
    static uint8_t rows[160 * 8];
    for (int i = 0; i < count * 8; ++i) {
        // Offset by code, so patterns don't restart per call: code 256 begins at 1024, where the
        // 128 glyphs of cells_Draw end.
        const int at = i + (firstCode - 128) * 8;
        rows[i] = static_cast<uint8_t>(at * 37 + (at >> 3) * 11 + 1);
    }
    VUK_UDG_Init(rows, firstCode, static_cast<uint16_t>(count * 8));
}

static void fill(void) {
    for (int i = 0; i < VUK_COLUMNS * VUK_ROWS; ++i) {
        const int row = i / VUK_COLUMNS, column = i % VUK_COLUMNS;
        // The code wraps every two rows: cell 300 (row 2, column 44) gets code 44 in colour 46 &
        // 31 = 14.
        VUK_ScreenSet(static_cast<uint16_t>(i), static_cast<uint8_t>(i),
                      static_cast<uint8_t>((row + column) & 31));
    }
}

void cells_Draw(void) {
    addGlyphs(128, 128);
    fill();
}

void cells_AllCodes(void) {
    addGlyphs(256, 32);
    fill();
    VUK_ScreenSetXY(50, 20, 10, 3);
    VUK_ScreenSetXY(90, 20, 10, 12);
    VUK_ScreenSetXY(100, 63, 10, 9);
}

void cells_Change(void) {
    VUK_GotoXY(5, 11);
    VUK_Ink(4);
    VUK_PrintStr("ONLY THE ROWS THAT CHANGED");
    for (int column = 0; column < VUK_COLUMNS; ++column) {
        // Characters stay. After fill's (40 + column) & 31, each colour moves by 8 modulo 16:
        // column 0 goes from 8 to 0.
        VUK__Colour[40 * VUK_COLUMNS + column] = static_cast<uint8_t>(column % 16);
    }
    // Overwrites the code 10 that cells_AllCodes put here.
    VUK_ScreenSetXY(100, 63, 65, 9);
    VUK_ScreenSetXY(7, 63, 10, 14);
}
