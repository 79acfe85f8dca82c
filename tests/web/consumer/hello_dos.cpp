// A first DOS program's page: the greeting put on the 40 x 25 screen cell
// by cell and read back from the cells; the program ends with the status
// that its definition gives when the greeting reads back right, and 1
// otherwise.
#include "greeting.h"
#include "vuk/vuk.h"

int main() {
    VUK_Initialise(0, 0);
    const uint16_t first = (GREETING_ROW - 1) * VUK_COLUMNS + GREETING_COLUMN - 1;
    for (uint16_t i = 0; DOS_GREETING[i] != 0; ++i) {
        VUK_ScreenSet(static_cast<uint16_t>(first + i), static_cast<uint8_t>(DOS_GREETING[i]), 14);
    }
    VUK_Sleep(50);
    for (uint16_t i = 0; DOS_GREETING[i] != 0; ++i) {
        if (VUK_ScreenGet(static_cast<uint16_t>(first + i)) !=
            static_cast<uint8_t>(DOS_GREETING[i])) {
            return 1;
        }
    }
    return DOS_STATUS;
}
