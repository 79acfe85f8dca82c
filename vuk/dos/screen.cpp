// The DOS build's screen: the character shadow, the ink, and the cell and
// text operations written straight through to the BIOS.
#include "vuk/dos/dos_int.h"
#include "vuk/vuk.h"

uint8_t VUK__Vdu[VUK_VDU_SIZE];
uint8_t VUK_ink;

static_assert(VUK_VDU_SIZE % 4 == 0, "the shadow is filled in 32-bit words");

// Mode 01h clears the screen and homes the cursor; the shadow becomes all
// spaces, four bytes at a time. The ink is kept.
void VUK_ScreenClr(void) {
    vid_SetMode(0x01);
    const uint32_t spaces = 0x20202020u;
    for (uint16_t i = 0; i < VUK_VDU_SIZE; i = static_cast<uint16_t>(i + 4)) {
        __builtin_memcpy(VUK__Vdu + i, &spaces, 4);
    }
}

// The cell's colour becomes the ink, and the cursor stays on the cell. A
// write at or past the shadow's end is dropped whole: no shadow byte, no
// cursor move, no ink, no BIOS call.
void VUK_ScreenSet(uint16_t index, uint8_t character, uint8_t colour) {
    if (index >= VUK_VDU_SIZE) {
        return;
    }
    VUK__Vdu[index] = character;
    const uint16_t row = static_cast<uint16_t>(index / VUK_COLUMNS);
    const uint16_t column = static_cast<uint16_t>(index % VUK_COLUMNS);
    vid_SetCursor(static_cast<uint8_t>(column + 1), static_cast<uint8_t>(row + 1));
    VUK_ink = colour;
    vid_PutCharAttr(character);
}

// 0 at or past the shadow's end.
uint8_t VUK_ScreenGet(uint16_t index) {
    return index < VUK_VDU_SIZE ? VUK__Vdu[index] : 0;
}

void VUK_ScreenBackground(uint8_t colour, uint8_t) {
    vid_SetBackground(colour);
}

void VUK_Ink(uint8_t colour) {
    VUK_ink = colour;
}

void VUK_GotoXY(uint8_t column, uint8_t row) {
    vid_SetCursor(column, row);
}

// Printed text goes to the BIOS only; it never enters the shadow.
void VUK_PrintChar(uint8_t character) {
    vid_Teletype(character);
}
