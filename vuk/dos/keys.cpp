// DOS console keys of the DOS build.
#include "vuk/dos/dos_int.h"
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

// At most one byte per call, the oldest in DOS's type-ahead; a two-byte key
// comes back as 0 and then its second code.
uint8_t VUK_GetKey(void) {
    if (dos_KeyWaiting() == 0) {
        return 0;
    }
    VUK__LastKey = dos_ReadKey();
    return VUK__LastKey;
}

// The whole key in one call: a two-byte key (0 first) as 256 + its second
// byte, which DOS has ready at once; VUK__LastKey is left as two calls of
// VUK_GetKey leave it.
uint16_t VUK_GetKeyEx(void) {
    if (dos_KeyWaiting() == 0) {
        return 0;
    }
    VUK__LastKey = dos_ReadKey();
    if (VUK__LastKey != 0) {
        return VUK__LastKey;
    }
    VUK__LastKey = dos_ReadKey();
    return static_cast<uint16_t>(256 + VUK__LastKey);
}

// The DOS window's front end ends the program on a close request itself.
uint8_t VUK_CloseRequested(void) {
    return 0;
}
