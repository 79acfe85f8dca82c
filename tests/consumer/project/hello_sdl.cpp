// Prints into the cell grid, shows it once and checks the cells.
#include "vuk/vuk.h"

int main() {
    VUK_Initialise(0, 0);
    VUK_GotoXY(5, 3);
    VUK_Ink(2);
    VUK_PrintStr("HELLO");
    VUK_UpdateDisplay();
    const bool ok = VUK_ScreenGetXY(4, 2) == 'H' && VUK_ScreenGetXY(8, 2) == 'O' &&
                    VUK__Colour[4 + 2 * VUK_COLUMNS] == 2;
    VUK_Finish();
    return ok ? 0 : 1;
}
