// State of the PC model shared between its source files (not for hosts:
// they use pcmodel.h).
#ifndef VUK_DOS_MODEL_PCM_INT_H
#define VUK_DOS_MODEL_PCM_INT_H

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "vuk/dos/model/pcmodel.h"

struct PCM_State {
    std::deque<uint8_t> typeahead;
    uint16_t tick;
    uint16_t tickStep;
    uint8_t port60;
    bool latchHigh; // next port 42h byte is the divisor's high byte
    uint8_t latchLow;
    bool exited;
    uint8_t exitStatus;
    bool logging;
    std::vector<std::string> log;
};
extern PCM_State pcm_state;

// Appends one line (printf-style) to the log when logging is on.
void pcm_Logf(const char* format, ...) __attribute__((format(printf, 1, 2)));
void pcm_Idle(void);
void pcm_VideoInt(PC_Regs* regs);
void pcm_DosInt(PC_Regs* regs);
// Modes 04h to 06h and 0Dh upward draw characters as pixels.
bool pcm_GraphicsMode(void);
// The screen in its state after a mode set.
void pcm_ClearScreen(uint8_t attr);

#endif
