// A DOS program for the page's clock and speaker (test_dos_web.py): each
// key typed sets the speaker to the next of a few tones, and the key after
// the last turns it off; then a space starts a wait of 18 BIOS ticks
// (VUK_Sleep counts eighteenths of a tick), after which the program ends
// with status 0. The screen says what it does, a line each step.
#include "vuk/dos/dos.h"
#include "vuk/dos/pc.h"
#include "vuk/vuk.h"

// The next byte of DOS's console input, waiting for it (INT 21h AH=08h).
static uint8_t readKey(void) {
    PC_Regs regs{};
    regs.h.ah = 0x08;
    pc_Int(0x21, &regs);
    return regs.h.al;
}

static void say(uint8_t row, const char* text, int16_t number) {
    VUK_GotoXY(1, row);
    VUK_PrintStr(text);
    VUK_PrintInt(static_cast<uint16_t>(number));
}

int main() {
    VUK_Initialise(0, 0);
    VUK_SoundInit();
    VUK_ScreenClr();
    static const int16_t tones[] = {220, 440, 1000, 3000};
    uint8_t row = 1;
    say(row++, "TYPE A KEY ", 0);
    for (const int16_t tone : tones) {
        readKey();
        VUK_Sound(tone, 0);
        say(row++, "TONE ", tone);
    }
    readKey();
    VUK_SoundOff(0);
    say(row++, "OFF ", 0);
    while (readKey() != ' ') {
    }
    say(row++, "WAIT ", 18);
    VUK_Sleep(18 * 18);
    say(row, "DONE ", 18);
    dos_Exit(0);
}
