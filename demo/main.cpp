// vukdemo: an animated plasma in a window. Space switches the 20 ms frame
// pacing on and off; Esc or closing the window ends the program.
#include <cstdio>
#include <cstring>

#include "demo/icon.h"
#include "demo/loop.h"
#include "demo/plasma.h"
#include "vuk/vuk.h"

static void usage(std::FILE* out) {
    std::fprintf(out, "Usage: vukdemo\n"
                      "       vukdemo --help | --version\n");
}

// The options are answered without a display; any other argument is an
// error, and without arguments the plasma runs.
static int options(int argc, char** argv) {
    if (argc < 2) {
        return -1;
    }
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
        usage(stdout);
        std::printf("Shows an animated plasma in a window of its own.\n"
                    "\n"
                    "  --help      print this help and exit\n"
                    "  --version   print the version and exit\n"
                    "\n"
                    "Keys: space switches the 20 ms frame pacing on and off; Esc ends the\n"
                    "program, and so does closing the window.\n");
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("vukdemo %d.%d.%d (VUK %d.%d.%d)\n", VUK_VERSION_MAJOR, VUK_VERSION_MINOR,
                    VUK_VERSION_PATCH, VUK_VERSION_MAJOR, VUK_VERSION_MINOR, VUK_VERSION_PATCH);
        return 0;
    }
    const bool known =
        std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "--version") == 0;
    std::fprintf(stderr, "vukdemo: unexpected argument '%s'\n", argv[known ? 2 : 1]);
    usage(stderr);
    return 2;
}

int main(int argc, char** argv) {
    const int answered = options(argc, argv);
    if (answered >= 0) {
        return answered;
    }
    VUK_Initialise(0, 0);
    icon_Set();
    // 129 bytes: the sixteen glyphs for codes 128 to 143 and the table's
    // terminating zero, which the font does not count.
    VUK_UDG_Init(pPix, 128, 129);
    game_Loop();
    VUK_Finish();
    return 0;
}
