// The DOS build's refresh. Every cell change has already gone to the BIOS,
// so there is nothing to draw: the refresh only watches the keyboard port
// for the release of the key last read.
#include "vuk/dos/pc.h"
#include "vuk/vuk.h"

// A release (bit 7 of the last scan code) of the key last read clears it.
// Only port 60h is read: the type-ahead and the keyboard are left alone.
void VUK_UpdateDisplay(void) {
    const uint8_t scancode = pc_In(0x60);
    if ((scancode & 0x80) == 0) {
        return;
    }
    uint8_t key = VUK__LastKey;
    if (key >= 97 && key <= 122) {
        key = static_cast<uint8_t>(key - 32);
    }
    if (key == VUK__ScanToKey[scancode & 0x3F]) {
        VUK__LastKey = 0;
    }
}
