// The web benchmark's page: the refreshes of refresh_loop.h timed at the
// canvas's size, printed for the driver; then it waits for Esc.
#include <cstdio>

#include "bench/web/refresh_loop.h"
#include "vuk/vuk.h"

int main() {
    VUK_Initialise(0, 0);
    refresh_Time("page", 300);
    std::printf("done\n");
    while (VUK_GetKey() != 27) {
        VUK_Sleep(20);
    }
    return 0;
}
