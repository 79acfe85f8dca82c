// The web build's internals: the page's functions (page.js), the font, the
// event pump and the fatal set-up path. Programs need none of this; tests
// and tools that look behind the cell screen do.
#ifndef VUK_WEB_WEB_INT_H
#define VUK_WEB_WEB_INT_H

#include <cstdint>

// --- The page (page.js) ------------------------------------------------------
extern "C" {
// 1 when the page has a canvas with a 2-D context; else the page says what
// is missing. `codes`: the KeyboardEvent.code values that the program
// receives, space-separated; the page keeps their defaults from the browser.
int VUK__PageOpen(const char* codes);
// The canvas's size in device pixels; 1 when it changed (the canvas is then
// blank).
int VUK__PageSize(int32_t* w, int32_t* h);
// The rectangle x, y, rw x rh of the w x h RGBA picture at `pixels`.
void VUK__PageShow(const uint32_t* pixels, int32_t w, int32_t h, int32_t x, int32_t y, int32_t rw,
                   int32_t rh);
// The oldest key event: its code into `code`; 1 press, 0 release, 2 the page
// lost the focus (every key released), -1 none.
int VUK__PageNextKey(char* code, int32_t size);
// A message in the page.
void VUK__PageSay(const char* text);
// The browser's turn, coming back in its next task (an asynchronous import:
// the program's stack is kept meanwhile).
void VUK__PageYield(void);
}

// --- The window's state ------------------------------------------------------

// The font: the built-in bitmap (room for 256 glyphs) with any UDGs, and how
// many glyphs it counts from which code.
extern int32_t VUK__webNumChars;
extern int32_t VUK__webFirstChar;
// Moves on whenever the font's glyphs change, so that the refresh remakes
// its masks.
extern uint32_t VUK__webFontChanges;
// Left Shift (bit 0) and left Ctrl (bit 1) as of the last pump.
extern uint8_t VUK__webShift;

// The event pump of every refresh (keys.cpp): 0 when Esc ended it, so that
// the refresh draws nothing.
int VUK__PumpEvents(void);

// Starts the clock and the yields' count (VUK_Initialise).
void VUK__WebClockStart(void);
// Gives the browser its turn when a frame is due, about every 16 ms of
// running, or always when `always` (a sleep): the page shows what was drawn
// and takes its events.
void VUK__Yield(uint32_t milliseconds, int always);

// A failed set-up step: the page shows the step and what failed, and the
// program ends with status 1.
[[noreturn]] void VUK__WebFail(const char* title, const char* text);

#endif
