// The speaker's square wave through SDL2's audio (see tone.h).
#include "vuk/dos/host/tone.h"

#include <SDL.h>
#include <atomic>
#include <fcntl.h>
#include <unistd.h>

#include "vuk/dos/host/ticks.h"

enum { AMPLITUDE = 3000, RATE = 48000, BUFFER_SAMPLES = 512 };
// How long the device stays open after the speaker stops: SDL's audio
// thread wakes for every buffer, 94 times a second, paused or not, so a
// speaker that stays off costs nothing only with the device closed. A
// burst of tones keeps one device.
enum : uint64_t { HOLD = 1000000000 };

static bool audio;    // SDL's audio has started
static bool noDevice; // no device could be opened; none is tried again
static SDL_AudioDeviceID device;
static bool sounding;
static uint64_t silentSince;
static uint32_t rate = RATE;
// Written by the program, read by SDL's audio thread; 0 is silence.
static std::atomic<uint32_t> step{0};
static uint32_t phase; // the audio thread's only

uint32_t tone_Step(uint16_t divisor, uint32_t samplesPerSecond) {
    const uint64_t period = (divisor == 0 ? 65536u : divisor) * uint64_t{samplesPerSecond};
    const uint64_t by = (uint64_t{TONE_TIMER_HZ} << 32) / period;
    // From half the sample rate up a square wave cannot be sampled; such a
    // tone is far above hearing anyway.
    return by >= 0x80000000u ? 0 : static_cast<uint32_t>(by);
}

void tone_Fill(int16_t* samples, uint32_t count, uint32_t* at, uint32_t by, int16_t amplitude) {
    for (uint32_t i = 0; i < count; ++i) {
        if (by == 0) {
            samples[i] = 0;
            continue;
        }
        samples[i] = *at < 0x80000000u ? amplitude : static_cast<int16_t>(-amplitude);
        *at += by;
    }
}

static void fill(void*, Uint8* stream, int length) {
    tone_Fill(reinterpret_cast<int16_t*>(stream), static_cast<uint32_t>(length) / 2, &phase,
              step.load(std::memory_order_relaxed), AMPLITUDE);
}

// SDL's audio back ends may print to standard error while they look for a
// device, which would land on the game's screen; they talk to /dev/null.
static int quietStderr(void) {
    const int saved = dup(STDERR_FILENO);
    const int null = open("/dev/null", O_WRONLY);
    if (null >= 0) {
        dup2(null, STDERR_FILENO);
        close(null);
    }
    return saved;
}

static void restoreStderr(int saved) {
    if (saved >= 0) {
        dup2(saved, STDERR_FILENO);
        close(saved);
    }
}

void tone_Open(void) {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    const int saved = quietStderr();
    audio = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    restoreStderr(saved);
}

static void openDevice(void) {
    const int saved = quietStderr();
    SDL_AudioSpec want{};
    SDL_AudioSpec have{};
    want.freq = RATE;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = BUFFER_SAMPLES;
    want.callback = fill;
    device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device != 0) {
        rate = static_cast<uint32_t>(have.freq);
    } else {
        noDevice = true;
    }
    restoreStderr(saved);
}

void tone_Set(uint16_t divisor, bool on) {
    sounding = on;
    if (!on) {
        silentSince = ticks_Now();
    } else if (device == 0 && audio && !noDevice) {
        openDevice();
    }
    if (device == 0) {
        return;
    }
    step.store(on ? tone_Step(divisor, rate) : 0, std::memory_order_relaxed);
    SDL_PauseAudioDevice(device, on ? 0 : 1);
}

void tone_Idle(void) {
    if (device != 0 && !sounding && ticks_Now() - silentSince >= HOLD) {
        SDL_CloseAudioDevice(device);
        device = 0;
    }
}

void tone_Close(void) {
    if (!audio) {
        return;
    }
    if (device != 0) {
        SDL_CloseAudioDevice(device);
        device = 0;
    }
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    audio = false;
    SDL_Quit();
}
