// Time in the DOS build: the BIOS tick word and busy waits on it.
#include "vuk/dos/pc.h"
#include "vuk/vuk.h"

// The low word of the BIOS tick count, read with one 16-bit load.
uint32_t VUK_Clock(void) {
    return pc_Peek16(0x0040, 0x006C);
}

// n / 18 whole ticks (truncating toward zero); the elapsed count is taken
// in 16 bits, so the wait ends on time across the wrap from 65535 to 0.
void VUK_Sleep(int16_t n) {
    const int16_t ticks = static_cast<int16_t>(n / 18);
    if (ticks <= 0) {
        return;
    }
    const uint16_t start = static_cast<uint16_t>(VUK_Clock());
    while (static_cast<uint16_t>(VUK_Clock() - start) < static_cast<uint16_t>(ticks)) {
    }
}
