// Writes a line and one cell on the BIOS screen and ends with status 0.
#include "vuk/vuk.h"

int main() {
    VUK_Initialise(0, 0);
    VUK_ScreenClr();
    VUK_GotoXY(2, 3);
    VUK_PrintStr("HELLO FROM DOS");
    VUK_ScreenSet(0, '*', 4);
    return 0;
}
