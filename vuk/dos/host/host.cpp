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
    PAUSE = 10 * MS,     // a spinning console poll's share of time
    BURST = 50 * MS,     // how far polls that show nothing may run ahead of it
};

static const HOST_FrontEnd* frontEnd;
static bool started;
static uint64_t startedAt;
static uint64_t idleEndedAt;
static bool tickRead;        // the idle call comes from a read of the tick word
static bool tickRepeated;    // that read gave the tick that the read before it gave
static uint16_t lastTick;    // the tick that the last read gave
static uint64_t tickEndsAt;  // when it ends, in nanoseconds since the start
static uint32_t screenSeen;  // the screen's and the speaker's change counts
static uint32_t speakerSeen; // at the last idle call
static uint64_t pollsDue;    // when the last poll that showed nothing was due
static bool breakDue;        // the last key's release is still to show at port 60h
static uint8_t lastMake;

void host_Use(const HOST_FrontEnd* chosen) {
    frontEnd = chosen;
}

// Types one key: its character (0, then the scan code, for a two-byte key)
// into DOS's type-ahead and its make code into port 60h; the key's break
// code follows at the next idle call. A full buffer drops the character;
// the keyboard still sends the codes.
static void typeKey(PCKEY_Key key) {
    if (pcm_KeysInBuffer() < HOST_TYPEAHEAD_KEYS) {
        if (key.character == 0) {
            pcm_TypeExtended(key.scan);
        } else {
            pcm_TypeByte(key.character);
        }
    }
    lastMake = key.scan;
    pcm_SetPort60(lastMake);
    breakDue = true;
}

// The release of the key typed last, then the keys typed since; true when
// there was one.
static bool takeInput(void) {
    if (breakDue) {
        pcm_SetPort60(static_cast<uint8_t>(lastMake | 0x80));
        breakDue = false;
    }
    bool typed = false;
    PCKEY_Key keys[HOST_INPUT_ROOM];
    for (uint32_t n; (n = frontEnd->input(keys, HOST_INPUT_ROOM)) > 0;) {
        for (uint32_t i = 0; i < n && i < HOST_INPUT_ROOM; ++i) {
            typeKey(keys[i]);
        }
        typed = true;
    }
    return typed;
}

// A program that spins on these calls waits here, so that it does not burn
// a core; any key ends a wait. What it has shown since the last call (the
// screen, the speaker) keeps its pace; what it reads only decides how long
// nothing can change:
// - a read of the same tick again waits for the next tick, or PAUSE at most
//   after the program has shown something;
// - a read of a new tick, and a console poll in the tick the program has
//   read last, go on at once: the program keeps its time by the tick;
// - any other console poll gets PAUSE: each one after the program has shown
//   something; where it has shown nothing, on average, the polls running up
//   to BURST ahead before they wait, so that the program makes as many
//   passes with a fifth of the wakeups.
static void idle(void*) {
    const uint64_t now = ticks_Now();
    const bool spinning = now - idleEndedAt < SPIN_GAP;
    const bool afterTick = tickRead;
    tickRead = false;
    const bool shown = pcm_screen.changes != screenSeen || pcm_speaker.changes != speakerSeen;
    screenSeen = pcm_screen.changes;
    speakerSeen = pcm_speaker.changes;
    const bool typed = takeInput();
    frontEnd->show();
    tone_Idle();
    const uint64_t elapsed = now - startedAt;
    const uint64_t tickLeft = tickEndsAt > elapsed ? tickEndsAt - elapsed : 0;
    uint64_t pause = 0;
    if (afterTick) {
        pause = !tickRepeated ? 0 : shown && tickLeft > PAUSE ? PAUSE : tickLeft;
    } else if (tickLeft > 0) {
        pause = 0;
    } else if (shown) {
        pause = PAUSE;
    } else if (spinning) {
        pollsDue = (pollsDue + BURST < elapsed ? elapsed - BURST : pollsDue) + PAUSE;
        pause = pollsDue >= elapsed + BURST ? pollsDue - elapsed : 0;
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
