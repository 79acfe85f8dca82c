// The primitives home of the model-backed front ends (see host.h).
#include "vuk/dos/host/host.h"

#include <cstdio>
#include <cstdlib>

#include "vuk/dos/host/ticks.h"
#include "vuk/dos/host/tone.h"
#include "vuk/dos/model/pcmodel.h"
#include "vuk/dos/pc.h"

enum : uint64_t {
    US = 1000,
    MS = 1000 * US,
    SPIN_GAP = 250 * US, // idle calls closer than this mean a busy loop
    PAUSE = 10 * MS,     // the longest pause of one call
};

static const HOST_FrontEnd* frontEnd;
static bool started;
static uint64_t startedAt;
static uint64_t idleEndedAt;
static bool tickRead;       // the idle call comes from a read of the tick word
static bool tickRepeated;   // that read gave the tick that the read before it gave
static uint16_t lastTick;   // the tick that the last read gave
static uint64_t tickEndsAt; // when it ends, in nanoseconds since the start
static bool breakDue;       // the last key's release is still to show at port 60h
static uint8_t lastMake;

void host_Use(const HOST_FrontEnd* chosen) {
    frontEnd = chosen;
}

uint64_t host_Elapsed(void) {
    return ticks_Now() - startedAt;
}

void host_TypeKey(uint8_t character, uint8_t scan) {
    // A full buffer drops the character; the keyboard still sends the codes.
    if (pcm_KeysInBuffer() < HOST_TYPEAHEAD_KEYS) {
        if (character == 0) {
            pcm_TypeExtended(scan);
        } else {
            pcm_TypeByte(character);
        }
    }
    lastMake = scan;
    pcm_SetPort60(lastMake);
    breakDue = true;
}

// The release of the key typed last, then the keys typed since.
static bool takeInput(void) {
    if (breakDue) {
        pcm_SetPort60(static_cast<uint8_t>(lastMake | 0x80));
        breakDue = false;
    }
    return frontEnd->input();
}

// A program that spins on these calls waits here, so that it does not burn
// a core: one that reads the same tick again waits for the next tick, since
// nothing it reads can change before then; one that polls the console pauses
// for PAUSE at most. One that has just seen a new tick goes on at once. Any
// key ends a wait.
static void idle(void*) {
    const uint64_t now = ticks_Now();
    const bool spinning = now - idleEndedAt < SPIN_GAP;
    const bool afterTick = tickRead;
    tickRead = false;
    const bool typed = takeInput();
    frontEnd->show();
    tone_Idle();
    const uint64_t elapsed = now - startedAt;
    uint64_t pause = PAUSE;
    if (afterTick) {
        pause = tickRepeated && tickEndsAt > elapsed ? tickEndsAt - elapsed : 0;
    }
    if (spinning && !typed && pause > 0 && frontEnd->wait(pause)) {
        takeInput();
    }
    idleEndedAt = ticks_Now();
}

static uint16_t tickSource(void*) {
    const uint64_t elapsed = ticks_Now() - startedAt;
    const uint16_t tick = static_cast<uint16_t>(ticks_Of(elapsed));
    tickRead = true;
    tickRepeated = tick == lastTick;
    lastTick = tick;
    tickEndsAt = elapsed + ticks_ToNext(elapsed);
    return tick;
}

static void speakerChanged(void*) {
    tone_Set(pcm_SpeakerDivisor(), pcm_SpeakerSounding());
}

static void finish(void) {
    frontEnd->close();
    tone_Close();
}

static void start(void) {
    started = true;
    if (frontEnd == nullptr) {
        std::fprintf(stderr, "no front end was chosen before the program started\n");
        std::abort();
    }
    frontEnd->open();
    pcm_SetLogging(false); // the call log would grow for as long as the program runs
    pcm_hooks.idle = idle;
    pcm_hooks.tickSource = tickSource;
    pcm_hooks.speaker = speakerChanged;
    startedAt = ticks_Now();
    tone_Open();
    std::atexit(finish);
}

void pc_Int(uint8_t number, PC_Regs* regs) {
    if (!started) {
        start();
    }
    pcm_Int(number, regs);
}

uint8_t pc_In(uint16_t port) {
    if (!started) {
        start();
    }
    return pcm_In(port);
}

void pc_Out(uint16_t port, uint8_t value) {
    if (!started) {
        start();
    }
    pcm_Out(port, value);
}

uint16_t pc_Peek16(uint16_t segment, uint16_t offset) {
    if (!started) {
        start();
    }
    return pcm_Peek16(segment, offset);
}
