// Prints into the cell grid, shows it once and checks the cells.
#include "vuk/vuk.h"

// The version that the CMake package gave, when it came from one.
#if defined(PACKAGE_VERSION_MAJOR)
static_assert(PACKAGE_VERSION_MAJOR == VUK_VERSION_MAJOR &&
                  PACKAGE_VERSION_MINOR == VUK_VERSION_MINOR &&
                  PACKAGE_VERSION_PATCH == VUK_VERSION_PATCH,
              "the package's version is the header's");
#endif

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
