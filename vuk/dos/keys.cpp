// DOS console keys and the key-release check of the DOS build.
#include "vuk/dos/pc.h"
#include "vuk/vuk.h"

uint8_t VUK__LastKey;

// Character code of each scan code (set 1) modulo 64; letters upper case,
// modifiers 128 + 1 Shift, 2 Ctrl, 4 Alt, 8 Caps Lock.
const uint8_t VUK__ScanToKey[64] = {
    0,  27, 49, 50, 51, 52, 53,  54, 55,  56, 57,  48, 45, 61,  8,  9,  // 00h-0Fh
    81, 87, 69, 82, 84, 89, 85,  73, 79,  80, 91,  93, 13, 130, 65, 83, // 10h-1Fh
    68, 70, 71, 72, 74, 75, 76,  59, 39,  96, 129, 92, 90, 88,  67, 86, // 20h-2Fh
    66, 78, 77, 44, 46, 47, 129, 0,  132, 0,  136, 0,  0,  0,   0,  0,  // 30h-3Fh
};

static uint8_t dos(uint8_t function) {
    PC_Regs regs;
    regs.x.ax = static_cast<uint16_t>(function << 8);
    regs.x.bx = 0;
    regs.x.cx = 0;
    regs.x.dx = 0;
    pc_Int(0x21, &regs);
    return regs.h.al;
}

// At most one byte per call, the oldest in DOS's type-ahead; a two-byte key
// comes back as 0 and then its second code.
uint8_t VUK_GetKey(void) {
    if (dos(0x0B) == 0) {
        return 0;
    }
    VUK__LastKey = dos(0x08);
    return VUK__LastKey;
}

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
