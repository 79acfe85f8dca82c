// The five BIOS video calls of the DOS build. Each sets only the registers
// its service reads; the rest are 0 and carry no meaning.
#include "vuk/dos/video.h"

#include "vuk/dos/pc.h"
#include "vuk/vuk.h"

static void video(uint16_t ax, uint16_t bx, uint16_t cx, uint16_t dx) {
    PC_Regs regs;
    regs.x.ax = ax;
    regs.x.bx = bx;
    regs.x.cx = cx;
    regs.x.dx = dx;
    pc_Int(0x10, &regs);
}

void vid_SetMode(uint8_t mode) {
    video(mode, 0, 0, 0);
}

void vid_SetCursor(uint8_t x, uint8_t y) {
    video(0x0200, 0, 0, static_cast<uint16_t>(256 * y + x - 0x0101));
}

void vid_PutCharAttr(uint8_t character) {
    video(static_cast<uint16_t>(0x0900 | character), VUK_ink, 1, 0);
}

void vid_Teletype(uint8_t character) {
    video(static_cast<uint16_t>(0x0E00 | character), VUK_ink, 0, 0);
}

void vid_SetBackground(uint8_t colour) {
    video(0x0B00, colour, 0, 0);
}
