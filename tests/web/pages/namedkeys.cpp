// The web tests' program for VUK_GetKeyEx and the page's title: every key
// taken printed as "key <code>"; Esc ends the program with status 0.
#include <cstdint>
#include <cstdio>

#include "vuk/vuk.h"

int main() {
    VUK_szProg = "vuk named keys";
    VUK_Initialise(0, 0);
    std::printf("ready\n");
    for (;;) {
        const uint16_t key = VUK_GetKeyEx();
        if (key != 0) {
            std::printf("key %u\n", key);
        }
        if (key == 27) {
            return 0;
        }
        VUK_Sleep(5);
    }
}
