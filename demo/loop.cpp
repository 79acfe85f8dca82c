// The main loop. The window shows a frame only when the clock, the pacing
// sleep or the key reader refreshes it.
#include "demo/loop.h"

#include "demo/plasma.h"
#include "vuk/vuk.h"

static uint16_t clock16(void) {
    return static_cast<uint16_t>(VUK_Clock());
}

uint8_t game_Frame(game_Count* count) {
    if (app_ReportDue(clock16(), count->reportStart)) {
        app_Report(count->frames);
        count->frames = 0;
        count->reportStart = clock16();
    }
    // The frame that prints a report is the first of the next count.
    ++count->frames;
    app_Draw();
    if (syncframe != 0) {
        VUK_FrameSync();
    }
    ++tim;
    const uint8_t key = VUK_GetKey();
    if (key == 32) {
        syncframe = syncframe == 0 ? 1 : 0;
    }
    return key == 27 || VUK_CloseRequested() ? 0 : 1;
}

void game_Loop(void) {
    game_Count count;
    count.frames = 0;
    count.reportStart = clock16();
    VUK_ScreenClr();
    tim = 0;
    while (game_Frame(&count)) {
    }
}
