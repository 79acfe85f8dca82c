// The SDL2 build's cell screen: 128 x 64 cells in two byte arrays, a text
// cursor and an ink. Everything here only changes memory; the window shows
// the grid at the next refresh. Usable before VUK_Initialise.
//
// Every cell operation goes through VUK_ScreenSet or VUK_ScreenGet, which
// drop a write at or past VUK_VDU_SIZE and read 0 there, so no index, no
// column and row, and no cursor reaches outside the two arrays.
#include "vuk/vuk.h"

uint8_t VUK__Vdu[VUK_VDU_SIZE];
uint8_t VUK__Colour[VUK_VDU_SIZE];
uint8_t VUK_cursorx;
uint8_t VUK_cursory;
uint8_t VUK_ink;

// No wrap within a row: column 130 of row 0 is cell 2 of row 1. The largest
// result, 255 + 255 x 128, still fits in 16 bits.
static uint16_t cellIndex(uint8_t column, uint8_t row) {
    return static_cast<uint16_t>(column + row * VUK_COLUMNS);
}

void VUK_ScreenSet(uint16_t index, uint8_t character, uint8_t colour) {
    if (index >= VUK_VDU_SIZE) {
        return;
    }
    VUK__Vdu[index] = character;
    VUK__Colour[index] = colour;
}

void VUK_ScreenSetXY(uint8_t column, uint8_t row, uint8_t character, uint8_t colour) {
    VUK_ScreenSet(cellIndex(column, row), character, colour);
}

// The second cell's index is taken without the 16-bit wrap: after index
// 65535 it is past the buffer, not cell 0.
void VUK_ScreenSet2(uint16_t index, uint8_t first, uint8_t second, uint8_t colour) {
    VUK_ScreenSet(index, first, colour);
    if (index + 1u < VUK_VDU_SIZE) {
        VUK_ScreenSet(static_cast<uint16_t>(index + 1), second, colour);
    }
}

void VUK_ScreenSetXY2(uint8_t column, uint8_t row, uint8_t first, uint8_t second, uint8_t colour) {
    VUK_ScreenSet2(cellIndex(column, row), first, second, colour);
}

uint8_t VUK_ScreenGet(uint16_t index) {
    return index < VUK_VDU_SIZE ? VUK__Vdu[index] : 0;
}

uint8_t VUK_ScreenGetXY(uint8_t column, uint8_t row) {
    return VUK_ScreenGet(cellIndex(column, row));
}

void VUK_ScreenClr(void) {
    VUK_ink = 7;
    VUK_cursorx = 0;
    VUK_cursory = 0;
    for (uint16_t i = 0; i < VUK_VDU_SIZE; ++i) {
        VUK__Vdu[i] = 32;
        VUK__Colour[i] = 0;
    }
}

// The last row does not scroll: text goes on at its start over what is there.
static void nextRow(void) {
    VUK_cursorx = 0;
    if (VUK_cursory < VUK_ROWS - 1) {
        ++VUK_cursory;
    }
}

void VUK_PrintChar(uint8_t character) {
    if (character >= 32) {
        VUK_ScreenSet(cellIndex(VUK_cursorx, VUK_cursory), character, VUK_ink);
        ++VUK_cursorx;
        if (VUK_cursorx >= VUK_COLUMNS) {
            nextRow();
        }
    } else if (character == 10) {
        nextRow();
    }
    // Every other control character does nothing.
}

void VUK_Ink(uint8_t colour) {
    VUK_ink = colour;
}

void VUK_GotoXY(uint8_t column, uint8_t row) {
    VUK_cursorx = static_cast<uint8_t>(column - 1);
    VUK_cursory = static_cast<uint8_t>(row - 1);
}

void VUK_PrintSignedInt(int32_t number) {
    uint32_t magnitude = static_cast<uint32_t>(number);
    if (number < 0) {
        VUK_PrintChar(45);
        magnitude = 0u - magnitude;
    }
    VUK_PrintInt(static_cast<uint16_t>(magnitude));
}

// The window's clear colour is fixed by the refresh; there is no background.
void VUK_ScreenBackground(uint8_t, uint8_t) {}
void VUK_DrawPoint(void) {}
void VUK_ScreenSetUDG(void) {}
uint8_t VUK_ScreenMode(void) {
    return 1;
}
