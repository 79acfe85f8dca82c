// Tones on the PC speaker: interval timer channel 2 (ports 43h and 42h)
// and the speaker gate in port 61h.
#include "vuk/dos/dos_int.h"
#include "vuk/dos/pc.h"
#include "vuk/vuk.h"

void spk_Tone(int16_t frequency) {
    if (frequency < 50) {
        return;
    }
    // Channel 2, low byte then high byte, mode 3 (square wave).
    pc_Out(0x43, 0xB6);
    // The dividend does not fit in 16 bits; for 50 to 32767 the divisor
    // lies between 26620 and 40.
    const uint32_t divisor = 1331000u / static_cast<uint32_t>(frequency);
    pc_Out(0x42, static_cast<uint8_t>(divisor & 0xFF));
    pc_Out(0x42, static_cast<uint8_t>((divisor >> 8) & 0xFF));
    pc_Out(0x61, static_cast<uint8_t>(pc_In(0x61) | 0x03));
}

void spk_Off(void) {
    pc_Out(0x61, static_cast<uint8_t>(pc_In(0x61) & 0xFC));
}

void VUK_Sound(int16_t frequency, uint16_t) {
    spk_Tone(frequency);
}

void VUK_SoundOff(uint16_t) {
    spk_Off();
}

void VUK_SoundInit(void) {}
