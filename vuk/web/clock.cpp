// The clock and the sleeps; each refreshes first. A sleep gives the browser
// its turn for as long as it lasts, so the page stays responsive.
#include <ctime>

#include <emscripten.h>

#include "vuk/vuk.h"
#include "vuk/web/web_int.h"

// Milliseconds of the page's monotonic clock.
static uint32_t nowMs(void) {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<uint32_t>(t.tv_sec) * 1000u + static_cast<uint32_t>(t.tv_nsec / 1000000);
}

static uint32_t started;   // VUK_Initialise
static uint32_t lastYield; // the browser's last turn

void VUK__WebClockStart(void) {
    started = nowMs();
    lastYield = started;
}

// Running ends in the browser's turn once a frame's time has passed since
// the last: a refresh then costs a turn only where the page could show a
// new frame, and the three refreshes of a paced frame share one.
void VUK__Yield(uint32_t milliseconds, int always) {
    if (always) {
        emscripten_sleep(milliseconds);
        lastYield = nowMs();
    } else if (nowMs() - lastYield >= 16) {
        VUK__PageYield();
        lastYield = nowMs();
    }
}

// Centiseconds since VUK_Initialise.
uint32_t VUK_Clock(void) {
    VUK_UpdateDisplay();
    return (nowMs() - started) / 10;
}

// The time the refresh takes is not subtracted.
void VUK_Sleep(uint32_t milliseconds) {
    VUK_UpdateDisplay();
    VUK__Yield(milliseconds, 1);
}

void VUK_FrameSync(void) {
    VUK_Sleep(20);
}
