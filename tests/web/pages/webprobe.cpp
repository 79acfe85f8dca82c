// The web tests' program: the test cells, then every key taken, every
// change of the key held and of the Shift state, printed a line each for
// the test to read; Backquote sleeps 200 ms between two printed marks, C
// changes some rows of cells, U takes the font to every code and draws the
// cells again, and Esc ends the program with status 0.
#include <cstdint>
#include <cstdio>

#include "tests/web/cells.h"
#include "vuk/vuk.h"

int main() {
    VUK_Initialise(0, 0);
    cells_Draw();
    std::printf("ready\n");
    uint8_t down = 0, shift = 0;
    for (;;) {
        const uint8_t key = VUK_GetKey();
        if (key != 0) {
            std::printf("key %u\n", key);
        }
        if (key == 27) {
            return 0;
        }
        if (key == 'c') {
            cells_Change();
        }
        if (key == 'u') {
            cells_AllCodes();
        }
        if (key == '`') {
            std::printf("sleep %u\n", VUK_Clock());
            VUK_Sleep(200);
            std::printf("woke %u\n", VUK_Clock());
        }
        uint8_t held = VUK__LastKey;
        if (held >= 'a' && held <= 'z') {
            held = static_cast<uint8_t>(held - 32);
        }
        if (held != down || VUK_GetKey_Shift() != shift) {
            down = held;
            shift = VUK_GetKey_Shift();
            std::printf("down %u shift %u\n", down, shift);
        }
        VUK_Sleep(5);
    }
}
