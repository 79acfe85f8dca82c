// The Linux entry of a DOS program (see entry.h): reads the options,
// chooses the front end, then runs the program's own main.
#include "vuk/dos/linux/entry.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "vuk/display/display.h"
#include "vuk/dos/host/host.h"
#include "vuk/dos/term/frontend.h"
#include "vuk/dos/term/terminal.h"
#include "vuk/dos/window/frontend.h"
#include "vuk/dos/window/winicon.h"
#include "vuk/vuk.h"

// No icon, unless the program's own definition takes the place of this one.
extern const unsigned char vuk_dos_icon[2] __attribute__((weak));
// The weak attribute of the declaration above holds for this definition too, so a program's
// ordinary definition replaces it at link time without a duplicate symbol error.
const unsigned char vuk_dos_icon[2] = {0, 0};

// The stream is a parameter because the same text answers --help on standard output and follows an
// unknown option on standard error.
static void usage(std::FILE* out) {
    const char* name = program_invocation_short_name;
    std::fprintf(out,
                 "Usage: %s [--window | --terminal]\n"
                 "       %s --help | --version\n"
                 "Runs %s, a DOS program, in a window or in this terminal.\n"
                 "\n"
                 "  --window    show it in a window of its own\n"
                 "  --terminal  show it in the terminal (standard input and output must be\n"
                 "              a terminal of at least 40 x 25 cells)\n"
                 "  --help      print this help and exit\n"
                 "  --version   print the version and exit\n"
                 "\n"
                 "With neither --window nor --terminal it uses the terminal when standard\n"
                 "input and output are a terminal, and a window otherwise.\n",
                 name, name, name);
}

static void help(void) {
    usage(stdout);
    // An empty text is skipped whole, or its leading line feed would leave a stray blank line.
    if (vuk_dos_help[0] != 0) {
        std::printf("\n%s", vuk_dos_help);
    }
    std::printf("\nIn the window, Alt+Enter switches full screen on and off, and closing\n"
                "the window ends the program. In the terminal, Ctrl-C ends it.\n");
}

// Options are taken from left to right: of --window and --terminal the last one counts, while
// --help, --version and an unknown option end the program on the spot, so whatever follows them is
// not looked at. Exit status 2 means a bad option and 1 that there is nowhere to show the program;
// otherwise the status is what vuk_dos_main returns.
int main(int argc, char** argv) {
    const HOST_FrontEnd* frontEnd = nullptr;
    for (int i = 1; i < argc; ++i) {
        const char* option = argv[i];
        if (std::strcmp(option, "--window") == 0) {
            frontEnd = &window_frontEnd;
        } else if (std::strcmp(option, "--terminal") == 0) {
            frontEnd = &term_frontEnd;
        } else if (std::strcmp(option, "--help") == 0) {
            help();
            return 0;
        } else if (std::strcmp(option, "--version") == 0) {
            // A project without a version says so.
            std::printf("%s %s (VUK %d.%d.%d)\n", vuk_dos_name,
                        vuk_dos_version[0] != 0 ? vuk_dos_version : "(no version given)",
                        VUK_VERSION_MAJOR, VUK_VERSION_MINOR, VUK_VERSION_PATCH);
            return 0;
        } else {
            std::fprintf(stderr, "%s: unknown option '%s'\n", program_invocation_short_name,
                         option);
            usage(stderr);
            return 2;
        }
    }
    // A null frontEnd means that no option chose one. The terminal is tried first, and the display
    // is asked about only when there is no terminal. An explicit --window or --terminal passes by
    // all three branches, so neither check is made for it here.
    if (frontEnd == nullptr && term_IsTerminal()) {
        frontEnd = &term_frontEnd;
    } else if (frontEnd == nullptr && !display_Named()) {
        std::fprintf(stderr,
                     "%s: no terminal and no display: start it in a terminal, or set DISPLAY or "
                     "WAYLAND_DISPLAY for a window\n",
                     program_invocation_short_name);
        return 1;
    } else if (frontEnd == nullptr) {
        frontEnd = &window_frontEnd;
    }
    // The icon and the front end are both set before vuk_dos_main starts, since the DOS program
    // takes over from there and control comes back only if its main returns.
    winicon_Use(vuk_dos_icon[0], vuk_dos_icon[1]);
    host_Use(frontEnd);
    return vuk_dos_main();
}
