// The DOS build's own routines beneath the VUK operations: the BIOS video
// calls (video.cpp), the speaker (sound.cpp) and the DOS services with the
// one gate that every software interrupt of the build goes through
// (dos.cpp). Programs do not include this; they use vuk/vuk.h and
// vuk/dos/dos.h.
#ifndef VUK_DOS_DOS_INT_H
#define VUK_DOS_DOS_INT_H

#include <cstdint>

// Software interrupt `number` with AX, BX, CX and DX as given (the services
// used read no other register); returns AX as the service left it.
uint16_t dos_Int(uint8_t number, uint16_t ax, uint16_t bx, uint16_t cx, uint16_t dx);

// INT 21h AH=0Bh: non-zero when a key waits in DOS's type-ahead.
uint8_t dos_KeyWaiting(void);
// INT 21h AH=08h: the next byte of the type-ahead, without echo; waits.
uint8_t dos_ReadKey(void);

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

// A square wave of 1193182 / (1331000 / frequency) Hz; frequencies below 50
// (negative ones too) are ignored and leave the speaker as it was.
void spk_Tone(int16_t frequency);
// Clears the gate bits 0 and 1 of port 61h, keeping the others.
void spk_Off(void);

#endif
