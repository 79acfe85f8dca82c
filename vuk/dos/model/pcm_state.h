// State of the PC model shared between its source files (not for hosts:
// they use pcmodel.h).
#ifndef VUK_DOS_MODEL_PCM_STATE_H
#define VUK_DOS_MODEL_PCM_STATE_H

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
    PCM_IdleHook idle;
    void* idleUser;
    PCM_TickSource tickSource;
    void* tickUser;
    PCM_ExitHook exit;
    void* exitUser;
    PCM_SpeakerHook speaker;
    void* speakerUser;
};
extern PCM_State pcm_state;

// Appends one line (printf-style) to the log when logging is on.
void pcm_Logf(const char* format, ...) __attribute__((format(printf, 1, 2)));
void pcm_Idle(void);
void pcm_VideoInt(PC_Regs* regs);
void pcm_DosInt(PC_Regs* regs);
// The screen in its state after a mode set.
void pcm_ClearScreen(uint8_t attr);

#endif
