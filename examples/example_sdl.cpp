// A first program on the SDL2 build: text, numbers, the eight colours, one
// user-defined glyph and a key loop. The window shows the 128 x 64 grid;
// Esc ends the program.
#include "vuk/vuk.h"

enum { ESC = 27, BLOCK = 128 };

// One user-defined glyph, code 128: a solid block.
static const uint8_t block[8] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};

// A number at a 1-based column and row, over what the field held before.
static void printNumber(uint8_t column, uint8_t row, uint16_t number) {
    VUK_GotoXY(column, row);
    VUK_PrintStr("     ");
    VUK_GotoXY(column, row);
    VUK_PrintInt(number);
}

int main() {
    VUK_Initialise(0, 0);
    // Adding glyphs clears the grid, so it comes before any drawing.
    VUK_UDG_Init(block, BLOCK, sizeof block);

    VUK_GotoXY(2, 2);
    VUK_PrintStr("VUK example: the SDL2 build, 128 x 64 cells");
    VUK_GotoXY(2, 4);
    VUK_Ink(6);
    VUK_PrintStr("Colours 0 to 7 (8 to 15 look the same here):");
    // The cell operations count from 0; VUK_GotoXY from 1.
    for (uint8_t colour = 0; colour < 8; ++colour) {
        const uint8_t column = static_cast<uint8_t>(1 + colour * 4);
        VUK_ScreenSetXY2(column, 4, BLOCK, BLOCK, colour);
        VUK_ScreenSetXY(column, 5, static_cast<uint8_t>('0' + colour), 7);
    }

    VUK_Ink(7);
    VUK_GotoXY(2, 9);
    VUK_PrintStr("Keys pressed:");
    VUK_GotoXY(2, 10);
    VUK_PrintStr("Last key code:");
    VUK_GotoXY(2, 11);
    VUK_PrintStr("Clock (seconds):");
    VUK_GotoXY(2, 13);
    VUK_Ink(2);
    VUK_PrintStr("Type any key; Esc ends the program.");

    uint16_t pressed = 0;
    for (;;) {
        // Each key read also redraws the window.
        const uint8_t key = VUK_GetKey();
        if (key == ESC) {
            break;
        }
        VUK_Ink(15);
        if (key != 0) {
            ++pressed;
            printNumber(19, 9, pressed);
            printNumber(19, 10, key);
        }
        // VUK_Clock counts hundredths of a second in this build.
        printNumber(19, 11, static_cast<uint16_t>(VUK_Clock() / 100));
        VUK_FrameSync(); // 20 ms
    }
    VUK_Finish();
    return 0;
}
