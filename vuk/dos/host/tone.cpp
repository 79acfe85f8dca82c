// The speaker's square wave through SDL2's audio (see tone.h).
#include "vuk/dos/host/tone.h"

#include <SDL.h>
#include <atomic>
#include <fcntl.h>
#include <unistd.h>

enum { AMPLITUDE = 3000, RATE = 48000, BUFFER_SAMPLES = 512 };

static SDL_AudioDeviceID device;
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
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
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
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
    }
    restoreStderr(saved);
}

void tone_Set(uint16_t divisor, bool sounding) {
    if (device == 0) {
        return;
    }
    step.store(sounding ? tone_Step(divisor, rate) : 0, std::memory_order_relaxed);
    // A paused device costs nothing while the speaker is off.
    SDL_PauseAudioDevice(device, sounding ? 0 : 1);
}

void tone_Close(void) {
    if (device == 0) {
        return;
    }
    SDL_CloseAudioDevice(device);
    device = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    SDL_Quit();
}
