// The clock and the sleeps; each refreshes first.
#include "vuk/sdl/vuksdl_int.h"
#include "vuk/vuk.h"

// Centiseconds since SDL was initialised.
uint32_t VUK_Clock(void) {
    VUK_UpdateDisplay();
    return SDL_GetTicks() / 10;
}

// The time the refresh takes is not subtracted.
void VUK_Sleep(uint32_t milliseconds) {
    VUK_UpdateDisplay();
    SDL_Delay(milliseconds);
}

// At most 50 frames a second for a loop that calls it once a frame.
void VUK_FrameSync(void) {
    VUK_Sleep(20);
}
