// The PC speaker in the page (tone.h): the page plays a square wave at the
// interval timer's frequency through Web Audio while the speaker is on
// (pcpage.js). Browsers allow sound only after a gesture, so the page
// starts its audio at the first key press, with the speaker as the program
// has set it by then, and suspends it after a second of silence.
#include "vuk/dos/host/tone.h"
#include "vuk/dos/web/pcpage.h"

void tone_Open(void) {}

void tone_Set(uint16_t divisor, bool sounding) {
    VUK__PcPageSpeaker(divisor, sounding ? 1 : 0);
}

void tone_Idle(void) {}

void tone_Close(void) {
    VUK__PcPageSpeaker(0, 0);
}
