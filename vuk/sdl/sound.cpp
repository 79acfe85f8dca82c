// This build has no speaker and no joystick: these do nothing.
#include "vuk/vuk.h"

void VUK_Sound(int16_t, uint16_t) {}
void VUK_SoundOff(uint16_t) {}
void VUK_SoundInit(void) {}
int32_t VUK_GetJoystick(void) {
    return 0;
}
