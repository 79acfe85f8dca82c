// The web front end of the PC model: the model's text screen drawn in the
// page's canvas as the PC's monitor shows it (host/monitor.h), filling the
// page, at the canvas's picture size (page.h), and the page's key presses
// handed to the host as PC keys (webkeys.h). Everything else that a model-backed program
// needs comes from vuk/dos/host/; the speaker is this front end's tone.cpp.
//
// The program's own loop runs as written: the host's idle waits give the
// browser its turn (ASYNCIFY) until they end or a key comes, and a program
// that never waits still gets a turn once a frame's time has passed. Only
// the rows of cells that changed are put on the canvas again, each run of
// them as one rectangle.
#include "vuk/dos/web/frontend.h"

#include <cstdlib>

#include "vuk/dos/host/monitor.h"
#include "vuk/dos/host/ticks.h"
#include "vuk/dos/web/pcpage.h"
#include "vuk/dos/web/webkeys.h"
#include "vuk/web/page.h"

enum : uint64_t {
    MS = 1000 * 1000,
    FRAME = 16 * MS, // the longest a program runs before the browser's turn
};

static uint64_t lastTurn;
static bool toldNoMemory;

static void openPage(void) {
    if (VUK__PageOpen(nullptr, 1) == 0) {
        std::exit(1); // the page has said what is missing
    }
    VUK__PcPageListen();
    lastTurn = ticks_Now();
}

static uint32_t takeKeys(PCKEY_Key* out, uint32_t room) {
    uint32_t count = 0;
    char key[32];
    char code[32];
    while (count < room) {
        const int modifiers = VUK__PcPageNextKey(key, code, sizeof key);
        if (modifiers < 0) {
            break;
        }
        if (webkeys_OfPress(key, code, static_cast<uint8_t>(modifiers), &out[count])) {
            ++count;
        }
    }
    return count;
}

// Puts the rectangles on the canvas, each run of whole rows as one: the
// monitor gives one a row of cells, in order from the top.
static void put(const MONITOR_Rect* rects, uint32_t count) {
    const MONITOR_Buffer* buffer = monitor_Buffer();
    for (uint32_t i = 0; i < count;) {
        int32_t x0 = rects[i].x;
        int32_t x1 = rects[i].x + rects[i].width;
        const int32_t y0 = rects[i].y;
        int32_t y1 = rects[i].y + rects[i].height;
        for (++i; i < count && rects[i].y == y1; ++i) {
            x0 = rects[i].x < x0 ? rects[i].x : x0;
            x1 = rects[i].x + rects[i].width > x1 ? rects[i].x + rects[i].width : x1;
            y1 = rects[i].y + rects[i].height;
        }
        VUK__PageShow(buffer->pixels, buffer->width, buffer->height, x0, y0, x1 - x0, y1 - y0);
    }
}

// The picture fills the page (PICTURE_FILL). A hidden page draws and puts
// nothing, the cursor's blink included; once shown again, the page's size
// reports a blank canvas, and the whole picture is drawn.
static void showScreen(void) {
    int32_t width = 0;
    int32_t height = 0;
    if (VUK__PageHidden() == 0) {
        const bool blank = VUK__PageSize(&width, &height) != 0;
        if ((!blank && monitor_Buffer()->pixels != nullptr) ||
            monitor_Resize(width, height, width, height, PICTURE_FILL)) {
            MONITOR_Rect rects[MONITOR_MAX_RECTS];
            put(rects, monitor_Draw(ticks_Now(), rects));
        } else if (!toldNoMemory) {
            // The program runs on; the picture comes back at a size that fits.
            VUK__PageSay("The page has no memory for the picture at this size.");
            toldNoMemory = true;
        }
    }
    if (ticks_Now() - lastTurn >= FRAME) {
        VUK__PageYield();
        lastTurn = ticks_Now();
    }
}

// The browser's turn, at most until the cursor's next blink where the page
// shows it.
static bool waitForKeys(uint64_t nanoseconds) {
    const uint64_t toBlink = monitor_ToBlink(ticks_Now());
    if (toBlink < nanoseconds && VUK__PageHidden() == 0) {
        nanoseconds = toBlink;
    }
    const bool typed = VUK__PcPageWait(static_cast<int32_t>((nanoseconds + MS - 1) / MS)) != 0;
    lastTurn = ticks_Now();
    return typed;
}

static void closePage(void) {
    monitor_Close();
}

const HOST_FrontEnd web_frontEnd = {openPage, takeKeys, showScreen, waitForKeys, closePage};
