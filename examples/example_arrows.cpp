// Moves a cell with the arrow keys, in every build of VUK: in a window (the
// SDL2 build), in a web page (the web build) and on DOS (ARROWS.COM, which
// also runs on Linux and in a page). VUK_GetKeyEx gives each arrow one code,
// the same in every build. Home puts the cell back in the middle; Esc ends
// the program, and so does closing its window.
#include "vuk/vuk.h"

enum { ESC = 27, MARK = '@', MARK_COLOUR = 14 };

// The cell's place; row 0 holds the help and the last row the place.
static uint8_t column, row;

static uint16_t cellAt(uint8_t x, uint8_t y) {
    return static_cast<uint16_t>(x + y * VUK_COLUMNS);
}

static void centre(void) {
    column = VUK_COLUMNS / 2;
    row = VUK_ROWS / 2;
}

static void showPlace(void) {
    VUK_ScreenSet(cellAt(column, row), MARK, MARK_COLOUR);
    VUK_GotoXY(1, VUK_ROWS); // VUK_GotoXY counts from 1
    VUK_PrintSI("column ", column);
    VUK_PrintSI(" row ", row);
    VUK_PrintStr(" ");
}

int main() {
#if !defined(VUK_DOS)
    // The window's title (the page's, in the web build); set before
    // VUK_Initialise.
    VUK_szProg = "VUK arrows";
#endif
    VUK_Initialise(0, 0);
    VUK_ScreenClr();
    VUK_GotoXY(1, 1);
    VUK_PrintStr("Arrows move, Home centres, Esc ends");
    centre();
    showPlace();

    for (;;) {
        const uint16_t key = VUK_GetKeyEx();
        if (key == ESC || VUK_CloseRequested()) {
            break;
        }
        const uint8_t oldColumn = column, oldRow = row;
        if (key == VUK_KEY_LEFT && column > 0) {
            --column;
        } else if (key == VUK_KEY_RIGHT && column < VUK_COLUMNS - 1) {
            ++column;
        } else if (key == VUK_KEY_UP && row > 1) {
            --row;
        } else if (key == VUK_KEY_DOWN && row < VUK_ROWS - 2) {
            ++row;
        } else if (key == VUK_KEY_HOME) {
            centre();
        }
        if (column != oldColumn || row != oldRow) {
            VUK_ScreenSet(cellAt(oldColumn, oldRow), ' ', 7);
            showPlace();
        }
        if (key == 0) {
            VUK_Sleep(18); // SDL2 and web builds: 18 ms; DOS: one BIOS tick
        }
    }
#if !defined(VUK_DOS)
    VUK_Finish();
#endif
    return 0;
}
