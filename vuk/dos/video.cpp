// The five BIOS video calls of the DOS build (INT 10h). Each sets only the
// registers its service reads.
#include "vuk/dos/dos_int.h"
#include "vuk/vuk.h"

void vid_SetMode(uint8_t mode) {
    dos_Int(0x10, mode, 0, 0, 0);
}

void vid_SetCursor(uint8_t x, uint8_t y) {
    dos_Int(0x10, 0x0200, 0, 0, static_cast<uint16_t>(256 * y + x - 0x0101));
}

void vid_PutCharAttr(uint8_t character) {
    dos_Int(0x10, static_cast<uint16_t>(0x0900 | character), VUK_ink, 1, 0);
}

void vid_Teletype(uint8_t character) {
    dos_Int(0x10, static_cast<uint16_t>(0x0E00 | character), VUK_ink, 0, 0);
}

void vid_SetBackground(uint8_t colour) {
    dos_Int(0x10, 0x0B00, colour, 0, 0);
}
