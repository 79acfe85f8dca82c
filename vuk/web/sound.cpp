// This build has no speaker: the sound operations do nothing.
#include "vuk/vuk.h"

void VUK_Sound(int16_t, uint16_t) {}
void VUK_SoundOff(uint16_t) {}
void VUK_SoundInit(void) {}
