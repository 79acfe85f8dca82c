// The PC's monitor, for the front ends that show the model's text screen as
// a picture (the window, the page): the cells drawn with the 8 x 16 glyphs
// in the CGA colours, 4 : 3 at a whole factor where one fits, centred on
// black (or as large as fits, for the page), with the BIOS's blinking
// underline cursor (picture.h), into a
// plain RGBA buffer of the front end's size. Only what changed since it was
// last drawn, a cell of the model or the cursor's blink, is drawn again, and
// the front end is handed the rectangles to send on.
#ifndef VUK_DOS_HOST_MONITOR_H
#define VUK_DOS_HOST_MONITOR_H

#include <cstdint>

#include "vuk/dos/host/picture.h"
#include "vuk/dos/model/pcmodel.h"

enum : uint64_t {
    // The cursor's on and off halves, in nanoseconds: 16 frames at 60 Hz.
    MONITOR_BLINK = 267 * 1000 * 1000,
};
enum { MONITOR_MAX_RECTS = PCM_ROWS };

struct MONITOR_Rect {
    int32_t x, y, width, height;
};

// The picture: width x height pixels, row after row, each the bytes red,
// green, blue and alpha in memory (picture_Pixel).
struct MONITOR_Buffer {
    uint32_t* pixels;
    int32_t width, height;
};

// Makes the buffer `width` x `height` pixels, the picture laid out for its
// top left `fitWidth` x `fitHeight` (what a window really shows, which may
// be less than its surface after a request to fill the screen that the
// window system did not carry out), sized by `rule`, and black around it;
// the next monitor_Draw draws it whole. False when there is no memory for
// it.
bool monitor_Resize(int32_t width, int32_t height, int32_t fitWidth, int32_t fitHeight,
                    PICTURE_Rule rule = PICTURE_WHOLE);

// The buffer; no pixels before the first monitor_Resize.
const MONITOR_Buffer* monitor_Buffer(void);

// The whole buffer is drawn again at the next monitor_Draw (after an
// exposure, say).
void monitor_Invalidate(void);

// Draws what changed by `now` (nanoseconds of ticks_Now, for the cursor's
// blink) and writes the rectangles of the buffer that changed to `out`: one
// for the whole buffer, or one for each row of cells that changed, at most
// MONITOR_MAX_RECTS. Returns how many.
uint32_t monitor_Draw(uint64_t now, MONITOR_Rect* out);

// Nanoseconds from `now` until the cursor's blink next changes the picture.
uint64_t monitor_ToBlink(uint64_t now);

// Frees the buffer.
void monitor_Close(void);

#endif
