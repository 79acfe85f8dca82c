// The main loop of vukdemo: a frame, optional pacing, one key, and a
// frame-rate report every ten seconds, until Esc or a close request.
#ifndef VUK_DEMO_LOOP_H
#define VUK_DEMO_LOOP_H

#include <cstdint>

// The loop's own state: frames drawn since the last report (16-bit, wraps)
// and the low 16 bits of the clock reading taken at the last report.
struct game_Count {
    uint16_t frames;
    uint16_t reportStart;
};

// One pass of the loop: the report when due, the frame, the 20 ms pacing
// when on, then one key. Space flips the pacing for the frames after this
// one. Returns 0 when the key read was Esc or the window was asked to close,
// else 1.
uint8_t game_Frame(game_Count* count);

// Clears the screen, restarts the frame phase and the count, and runs frames
// until Esc or a close request.
void game_Loop(void);

#endif
