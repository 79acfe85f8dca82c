// The PC's monitor (see monitor.h).
#include "vuk/dos/host/monitor.h"

#include <cstdlib>

#include "vuk/dos/host/picture.h"

// Turns the model's text cells into pixels in two stages: changed cells are drawn into an unscaled
// dot image, then the parts they touch are scaled through a map into the front end's buffer.
// monitor_Resize has to succeed before monitor_Draw yields anything, since it allocates the buffer
// and lays out the map. All state is static, so a process has one monitor. The dots outlive a
// resize, which therefore only needs the scaling done again.
static MONITOR_Buffer buffer;
static PICTURE_Map map;
static uint32_t dots[PICTURE_WIDTH * PICTURE_HEIGHT];
static PCM_Cell drawn[PCM_CELLS]; // the cells as the dots hold them
// PCM_CELLS when the dots hold no cursor.
static uint16_t cursorDrawn;      // the cell whose cursor the dots hold
static bool dotsDrawn;
static uint32_t drawnChanges;
static bool wholeDue; // the whole buffer is to be drawn again

static bool sameCell(PCM_Cell a, PCM_Cell b) {
    return a.character == b.character && a.foreground == b.foreground &&
           a.background == b.background;
}

// The cell where the cursor shows at `now`, or PCM_CELLS for none: the BIOS
// shows it in the text modes only, and it blinks.
static uint16_t cursorCell(uint64_t now) {
    const uint8_t mode = pcm_screen.mode;
    if ((mode > 3 && mode != 7) || pcm_screen.cursorx >= PCM_COLUMNS ||
        pcm_screen.cursory >= PCM_ROWS || (now / MONITOR_BLINK) % 2 != 0) {
        // One past the last cell, so no index in drawDots matches it and no cursor is drawn.
        return PCM_CELLS;
    }
    return static_cast<uint16_t>(pcm_screen.cursory * PCM_COLUMNS + pcm_screen.cursorx);
}

// The cells of one row that changed: columns first to last, none when
// first > last.
struct Span {
    uint8_t first, last;
};

// Draws the dots of the cells that changed; notes them row by row.
static void drawDots(uint16_t cursor, Span* spans) {
    for (uint8_t row = 0; row < PCM_ROWS; ++row) {
        // An empty span that the first changed cell narrows to itself: column 5 gives first 5 and
        // last 5.
        spans[row] = Span{PCM_COLUMNS, 0};
    }
    for (uint16_t i = 0; i < PCM_CELLS; ++i) {
        const PCM_Cell cell = pcm_ShownCell(i);
        // True just for a cell that gains or loses the cursor: a move from cell 10 to 11 redraws
        // both, a blink only one.
        const bool cursorMoved = (i == cursor) != (i == cursorDrawn);
        if (dotsDrawn && !cursorMoved && sameCell(cell, drawn[i])) {
            continue;
        }
        const uint8_t column = static_cast<uint8_t>(i % PCM_COLUMNS);
        const uint8_t row = static_cast<uint8_t>(i / PCM_COLUMNS);
        picture_DrawCell(dots, column, row, cell, i == cursor);
        drawn[i] = cell;
        Span& span = spans[row];
        // Unchanged cells between two changed ones fall into the span; scaling them again is
        // harmless, as their dots are still current.
        span.first = column < span.first ? column : span.first;
        span.last = column > span.last ? column : span.last;
    }
    cursorDrawn = cursor;
    dotsDrawn = true;
}

bool monitor_Resize(int32_t width, int32_t height, int32_t fitWidth, int32_t fitHeight,
                    PICTURE_Rule rule) {
    width = width > 0 ? width : 1;
    height = height > 0 ? height : 1;
    if (buffer.pixels == nullptr || buffer.width != width || buffer.height != height) {
        // The old pixels go first, so pointers to them end here, and a failed allocation leaves no
        // picture at all.
        std::free(buffer.pixels);
        buffer.pixels = static_cast<uint32_t*>(
            std::malloc(static_cast<size_t>(width) * static_cast<size_t>(height) * 4));
        if (buffer.pixels == nullptr) {
            buffer = MONITOR_Buffer{};
            return false;
        }
        buffer.width = width;
        buffer.height = height;
    }
    // Done even when the size is unchanged, because the fit or the rule may differ. The fit is
    // capped at the buffer's size.
    picture_Map(&map, fitWidth < width ? fitWidth : width, fitHeight < height ? fitHeight : height,
                rule);
    wholeDue = true;
    return true;
}

const MONITOR_Buffer* monitor_Buffer(void) {
    return &buffer;
}

void monitor_Invalidate(void) {
    wholeDue = true;
}

uint32_t monitor_Draw(uint64_t now, MONITOR_Rect* out) {
    if (buffer.pixels == nullptr) {
        return 0;
    }
    const uint16_t cursor = cursorCell(now);
    if (pcm_screen.changes == drawnChanges && cursor == cursorDrawn && dotsDrawn && !wholeDue) {
        return 0;
    }
    drawnChanges = pcm_screen.changes;
    Span spans[PCM_ROWS];
    // Needed before a whole redraw too, which scales from the dots and ignores the spans.
    drawDots(cursor, spans);
    if (wholeDue) {
        const uint32_t black = picture_Pixel(picture_palette[0]);
        const size_t count = static_cast<size_t>(buffer.width) * static_cast<size_t>(buffer.height);
        for (size_t i = 0; i < count; ++i) {
            buffer.pixels[i] = black;
        }
        picture_Scale(&map, dots, buffer.pixels, buffer.width, 0, 0, PCM_COLUMNS, PCM_ROWS);
        wholeDue = false;
        out[0] = MONITOR_Rect{0, 0, buffer.width, buffer.height};
        return 1;
    }
    uint32_t count = 0;
    for (uint8_t row = 0; row < PCM_ROWS; ++row) {
        const Span span = spans[row];
        if (span.first > span.last) {
            continue;
        }
        const uint8_t columns = static_cast<uint8_t>(span.last - span.first + 1);
        picture_Scale(&map, dots, buffer.pixels, buffer.width, span.first, row, columns, 1);
        const int32_t x0 = map.left[span.first * FONT8X16_WIDTH];
        // The left edge of the cell after the span is its right edge: columns 3 to 5 run from
        // left[24] to left[48].
        const int32_t x1 = map.left[(span.last + 1) * FONT8X16_WIDTH];
        const int32_t y0 = map.top[row * FONT8X16_HEIGHT];
        const int32_t y1 = map.top[(row + 1) * FONT8X16_HEIGHT];
        // A picture scaled down far enough can leave a span without pixels.
        if (x1 > x0 && y1 > y0) {
            out[count++] = MONITOR_Rect{x0, y0, x1 - x0, y1 - y0};
        }
    }
    return count;
}

uint64_t monitor_ToBlink(uint64_t now) {
    // Never 0: on a boundary it is a full MONITOR_BLINK, and at 300 ms it is 267 - 33 = 234 ms.
    return MONITOR_BLINK - now % MONITOR_BLINK;
}

void monitor_Close(void) {
    std::free(buffer.pixels);
    buffer = MONITOR_Buffer{};
    // Makes the next draw after a new monitor_Resize render every cell afresh.
    dotsDrawn = false;
}
