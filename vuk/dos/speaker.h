// The DOS build's PC speaker routines: interval timer channel 2 (ports 43h
// and 42h) and the speaker gate in port 61h.
#ifndef VUK_DOS_SPEAKER_H
#define VUK_DOS_SPEAKER_H

#include <cstdint>

// A square wave of 1193182 / (1331000 / frequency) Hz; frequencies below 50
// (negative ones too) are ignored and leave the speaker as it was.
void spk_Tone(int16_t frequency);
// Clears the gate bits 0 and 1 of port 61h, keeping the others.
void spk_Off(void);

#endif
