// The page's entry of a DOS program: the web front end, then the program's
// own main, compiled as vuk_dos_main (vuk_add_dos_web_program). What main
// returns, or the status that the program exits with, the page shows.
#include "vuk/dos/host/host.h"
#include "vuk/dos/web/frontend.h"

int main() {
    host_Use(&web_frontEnd);
    return vuk_dos_main();
}
