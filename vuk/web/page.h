// The page's side of the programs in a web page (page.js, an emscripten JS
// library), shared by VUK's web build and the web front end of the DOS
// build: the canvas and its 2-D context, rectangles of RGBA pixels put on
// it, the browser's turn, messages in the page, and main's return value
// kept as the exit status. The C++ side calls these; nothing here calls
// into the program.
#ifndef VUK_WEB_PAGE_H
#define VUK_WEB_PAGE_H

#include <cstdint>

extern "C" {
// 1 when the page has a canvas with a 2-D context; else the page says what
// is missing. `codes`: the KeyboardEvent.code values that the program
// receives, space-separated, which the page then queues for
// VUK__PageNextKey and keeps from the browser's defaults (but F11 and F12,
// which stay the browser's); null for a program that takes the page's keys
// itself. When the program ends, the page's listeners go. `lowLatency`: the canvas is
// desynchronized, shown as soon as it is drawn rather than with the page's
// next frame (for a picture that changes seldom and in whole rows).
int VUK__PageOpen(const char* codes, int lowLatency);
// The picture's size: the canvas's size in device pixels, or a whole factor
// of it smaller, at most 4096 a side (the page scales it up); 1 when it
// changed (the canvas is then blank), the browser dropped its pixels or the
// page was hidden since.
int VUK__PageSize(int32_t* w, int32_t* h);
// The rectangle x, y, rw x rh of the w x h RGBA picture at `pixels`.
void VUK__PageShow(const uint32_t* pixels, int32_t w, int32_t h, int32_t x, int32_t y, int32_t rw,
                   int32_t rh);
// The oldest key event of the codes given to VUK__PageOpen: its code into
// `code`; 1 press, 0 release, 2 the page lost the focus (every key
// released), -1 none.
int VUK__PageNextKey(char* code, int32_t size);
// 1 while the page is hidden: nothing drawn would be seen.
int VUK__PageHidden(void);
// A message in the page.
void VUK__PageSay(const char* text);
// The browser's turn, coming back in its next task (an asynchronous import:
// the program's stack is kept meanwhile).
void VUK__PageYield(void);
}

#endif
