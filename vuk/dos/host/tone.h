// The PC speaker through SDL2's audio: while the speaker is on, a square
// wave at the interval timer's frequency, 1193182 Hz / divisor. With no
// audio device the speaker is silent and nothing is reported.
#ifndef VUK_DOS_HOST_TONE_H
#define VUK_DOS_HOST_TONE_H

#include <cstdint>

enum { TONE_TIMER_HZ = 1193182 };

// Starts SDL's audio (the speaker starts silent). The audio device is
// opened when the speaker first sounds, and closed again once it has been
// off for a second (tone_Idle), so a silent program has no audio thread.
void tone_Open(void);
// Sounding: the square wave of channel 2's divisor (0 stands for 65536);
// otherwise silence.
void tone_Set(uint16_t divisor, bool sounding);
// Closes the device once the speaker has been off for a second; called
// often (the host's idle calls).
void tone_Idle(void);
void tone_Close(void);

// Phase step per sample of a 32-bit phase for the divisor's frequency at
// `rate` samples a second; a full turn of the phase is one period. 0 for
// frequencies of half the rate or more, which cannot be sampled.
uint32_t tone_Step(uint16_t divisor, uint32_t rate);
// `count` samples of the square wave from `*phase`, which moves on by
// `step` per sample: +amplitude for the first half of each period, then
// -amplitude. A step of 0 gives silence.
void tone_Fill(int16_t* samples, uint32_t count, uint32_t* phase, uint32_t step, int16_t amplitude);

#endif
