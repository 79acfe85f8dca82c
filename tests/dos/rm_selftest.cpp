// A DOS program that goes through every operation of the DOS build. It is
// built twice, as a real-mode .COM and natively against the PC model, and
// both must leave the model in the same state. It ends through dos_Exit
// with the number of checks that failed as the status.
#include "vuk/dos/dos.h"
#include "vuk/vuk.h"

static uint8_t failures;

static void check(bool ok) {
    if (!ok) {
        ++failures;
    }
}

static uint16_t cellsHolding(uint8_t character) {
    uint16_t count = 0;
    for (uint16_t i = 0; i < 1000; ++i) {
        if (VUK_ScreenGet(i) == character) {
            ++count;
        }
    }
    return count;
}

int main() {
    check(VUK_Initialise(0, 0) == 0);
    VUK_SoundInit();
    check(VUK_ink == 15);
    check(cellsHolding(0) == 1000);

    VUK_Ink(3);
    VUK_ScreenClr();
    check(VUK_ink == 3);
    check(cellsHolding(32) == 1000);
    VUK_ScreenBackground(1, 9);

    VUK_GotoXY(2, 2);
    VUK_PrintStr("VUK DOS\nline two");
    VUK_PrintSI(" n=", 65535);
    VUK_PrintChar(' ');
    VUK_PrintInt(0);
    check(cellsHolding(32) == 1000);

    VUK_ScreenSet(999, '#', 12);
    VUK_ScreenSet(40, '@', 2);
    VUK_PrintChar('x'); // over the cell just set, in its colour
    check(VUK_ScreenGet(40) == '@' && VUK_ScreenGet(999) == '#');
    check(VUK_ink == 2);

    VUK_GotoXY(1, 10);
    for (uint8_t i = 0; i < 4; ++i) {
        VUK_PrintInt(VUK_Rand());
        VUK_PrintChar(',');
    }

    // The harness types "a", then a two-byte key (0, 48h), and leaves 9Eh
    // (A released) at port 60h; then Left (0, 4Bh), "b", F12 (0, 86h) and
    // a two-byte key without a name (0, 73h: Ctrl+Left).
    const uint8_t first = VUK_GetKey();
    check(first == 'a' && VUK__LastKey == 'a');
    VUK_UpdateDisplay();
    check(VUK__LastKey == 0);
    check(VUK_GetKey() == 0);
    check(VUK_GetKey() == 0x48 && VUK__LastKey == 0x48);
    check(VUK_GetKeyEx() == VUK_KEY_LEFT && VUK__LastKey == 0x4B);
    check(VUK_GetKeyEx() == 'b' && VUK__LastKey == 'b');
    check(VUK_GetKeyEx() == VUK_KEY_F12);
    check(VUK_GetKeyEx() == 256 + 0x73 && VUK__LastKey == 0x73);
    VUK__LastKey = 7;
    check(VUK_GetKey() == 0 && VUK__LastKey == 7);
    check(VUK_GetKeyEx() == 0 && VUK__LastKey == 7);
    VUK_GotoXY(1, 12);
    VUK_PrintChar(first);

    VUK_Sound(1000, 0);
    VUK_Sleep(36);
    VUK_Sound(49, 0);
    VUK_Sound(-5, 0);
    VUK_Sleep(17);
    VUK_Sleep(-100);
    const uint32_t before = VUK_Clock();
    VUK_Sleep(360);
    check(static_cast<uint16_t>(VUK_Clock() - before) >= 20);
    VUK_SoundOff(0);
    VUK_Sound(508, 0);

    VUK_GotoXY(1, 25);
    VUK_PrintSI("failed checks: ", failures);
    dos_Exit(failures);
}
