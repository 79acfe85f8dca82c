// The Linux entry of a DOS program that shows itself in a terminal: the
// terminal front end is chosen, then the program's own main runs.
#include "vuk/dos/host/host.h"
#include "vuk/dos/term/frontend.h"

int main() {
    host_Use(&term_frontEnd);
    return vuk_dos_main();
}
