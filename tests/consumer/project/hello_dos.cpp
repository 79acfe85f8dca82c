// Writes a line and one cell on the BIOS screen and ends with status 0.
#include "greeting.h"
#include "vuk/vuk.h"

int main() {
    VUK_Initialise(0, 0);
    VUK_ScreenClr();
    greeting_Print();
    VUK_ScreenSet(0, '*', 4);
    return 0;
}
