// The web build's internals: the font, the event pump and the fatal set-up
// path (the page's functions are page.h). Programs need none of this; tests
// and tools that look behind the cell screen do.
#ifndef VUK_WEB_WEB_INT_H
#define VUK_WEB_WEB_INT_H

#include <cstdint>

#include "vuk/web/page.h"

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
