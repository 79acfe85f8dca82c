// The cells of a DOS program's screen, for the DOS pages' tests in the
// browser (test_dos_web.py): read back from a canvas, or from the real .COM
// on the CPU emulator, both decoded through the glyph table and the
// palette (tests/common/pc_picture.h) and printed a row of 40 cells a line.
//
//   pc_cells canvas <width> <height> <rgba file>
//     the canvas's picture, placed as the page places it (PICTURE_FILL),
//     then a line "outside <n>": the pixels outside the 4 : 3 picture that
//     are not black
//   pc_cells com <file.COM> [--row <row> <text>] [<byte>...]
//     the .COM's screen after the bytes were typed (decimal): once it has
//     ended (the last byte should end it), or with --row, once row <row>
//     (0-based) reads <text> (trailing spaces aside)
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "emu.h"
#include "tests/common/pc_picture.h"
#include "vuk/dos/host/picture.h"
#include "vuk/dos/model/pcmodel.h"

namespace {

int stopRow = -1;
std::string stopText;

std::string trimmed(std::string s) {
    while (!s.empty() && s.back() == ' ') {
        s.pop_back();
    }
    return s;
}

// Stops the run where the screen is the one asked for.
void stopAtRow(void*) {
    if (trimmed(pcm_ScreenRow(static_cast<uint8_t>(stopRow))) == stopText) {
        emu_Stop();
    }
}

int canvas(int width, int height, const char* path) {
    std::FILE* f = std::fopen(path, "rb");
    if (f == nullptr) {
        std::perror(path);
        return 1;
    }
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4);
    const size_t got = std::fread(rgba.data(), 1, rgba.size(), f);
    std::fclose(f);
    if (got != rgba.size()) {
        std::fprintf(stderr, "%s: %zu bytes, not %zu\n", path, got, rgba.size());
        return 1;
    }
    std::fputs(pcpicture_Cells(pcpicture_Dots(rgba.data(), width, height, 4, PICTURE_FILL)).c_str(),
               stdout);
    const PICTURE_Place p = picture_Fit(width, height, PICTURE_FILL);
    long outside = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const uint8_t* px = &rgba[(static_cast<size_t>(y) * width + x) * 4];
            const bool in = x >= p.x && x < p.x + p.width && y >= p.y && y < p.y + p.height;
            outside += !in && (px[0] | px[1] | px[2]) != 0;
        }
    }
    std::printf("outside %ld\n", outside);
    return 0;
}

int com(const char* path, int argc, char** argv) {
    pcm_Reset();
    int i = 0;
    if (i < argc && std::strcmp(argv[i], "--row") == 0 && i + 2 < argc) {
        stopRow = std::atoi(argv[i + 1]);
        stopText = argv[i + 2];
        i += 3;
    }
    for (; i < argc; ++i) {
        pcm_TypeByte(static_cast<uint8_t>(std::atoi(argv[i])));
    }
    if (stopRow >= 0) {
        pcm_hooks.idle = stopAtRow;
    }
    const EMU_Result r = emu_RunCom(path, 200000000, 60000);
    if (r.reason != (stopRow >= 0 ? EMU_STOPPED : EMU_EXITED)) {
        std::fprintf(stderr, "%s: %s %s\n", path, emu_ReasonName(r.reason), r.detail.c_str());
        return 1;
    }
    std::fputs(pcpicture_Cells(pcpicture_ModelDots()).c_str(), stdout);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 5 && std::strcmp(argv[1], "canvas") == 0) {
        return canvas(std::atoi(argv[2]), std::atoi(argv[3]), argv[4]);
    }
    if (argc >= 3 && std::strcmp(argv[1], "com") == 0) {
        return com(argv[2], argc - 3, argv + 3);
    }
    std::fprintf(stderr,
                 "usage: %s canvas <width> <height> <rgba file>\n"
                 "       %s com <file.COM> [--row <row> <text>] [<byte>...]\n",
                 argv[0], argv[0]);
    return 2;
}
