// The DOS build's wrappers of the BIOS video services (INT 10h).
#ifndef VUK_DOS_VIDEO_H
#define VUK_DOS_VIDEO_H

#include <cstdint>

// AH=00h: set the video mode (01h and 13h are 40 x 25 cells); clears the
// screen and homes the cursor.
void vid_SetMode(uint8_t mode);
// AH=02h: the cursor of page 0 to column x - 1, row y - 1 (1-based).
void vid_SetCursor(uint8_t x, uint8_t y);
// AH=09h: the character at the cursor in colour VUK_ink; the cursor stays.
void vid_PutCharAttr(uint8_t character);
// AH=0Eh: teletype output in colour VUK_ink; the cursor advances.
void vid_Teletype(uint8_t character);
// AX=0B00h: the background colour.
void vid_SetBackground(uint8_t colour);

#endif
