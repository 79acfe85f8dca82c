// A first program on the DOS build: text, numbers, the sixteen colours and a
// key loop on the 40 x 25 BIOS screen. Esc ends the program with exit
// status 0.
#include "vuk/vuk.h"

enum { ESC = 27, BLOCK = 219 }; // 219: the full block of the PC's character set

// A number at a 1-based column and row, over what the field held before.
static void printNumber(uint8_t column, uint8_t row, uint16_t number) {
    VUK_GotoXY(column, row);
    VUK_PrintStr("     ");
    VUK_GotoXY(column, row);
    VUK_PrintInt(number);
}

int main() {
    // Video mode 13h: printed text takes the ink. (VUK_ScreenClr would
    // switch to text mode 01h, where printed text keeps each cell's colour.)
    VUK_Initialise(0, 0);

    VUK_GotoXY(2, 2);
    VUK_PrintStr("VUK example: the DOS build");
    VUK_GotoXY(2, 3);
    VUK_Ink(7);
    VUK_PrintStr("40 x 25 cells, 16 colours:");
    // The cell operations count from 0 (cell = column + row x 40); VUK_GotoXY
    // from 1.
    for (uint8_t colour = 0; colour < 16; ++colour) {
        const uint16_t cell = static_cast<uint16_t>(1 + colour * 2 + 4 * VUK_COLUMNS);
        const uint8_t digit = static_cast<uint8_t>(colour < 10 ? '0' + colour : 'A' + colour - 10);
        VUK_ScreenSet(cell, BLOCK, colour);
        VUK_ScreenSet(static_cast<uint16_t>(cell + VUK_COLUMNS), digit, 7);
    }

    VUK_Ink(11);
    VUK_GotoXY(2, 9);
    VUK_PrintStr("Keys pressed:");
    VUK_GotoXY(2, 10);
    VUK_PrintStr("Last key code:");
    VUK_GotoXY(2, 11);
    VUK_PrintStr("BIOS ticks:");
    VUK_Ink(10);
    VUK_GotoXY(2, 13);
    VUK_PrintStr("Type any key; Esc ends.");

    uint16_t pressed = 0;
    for (;;) {
        const uint8_t key = VUK_GetKey();
        if (key == ESC) {
            break;
        }
        VUK_Ink(15);
        // An extended key (an arrow, F1) comes as 0 and then its scan code;
        // 0 is also "no key", so only the scan code counts here.
        if (key != 0) {
            ++pressed;
            printNumber(17, 9, pressed);
            printNumber(17, 10, key);
        }
        printNumber(17, 11, static_cast<uint16_t>(VUK_Clock()));
        VUK_Sleep(18); // one BIOS tick, about 55 ms
    }
    return 0;
}
