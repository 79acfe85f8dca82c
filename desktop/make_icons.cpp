// Draws the icons of tromblix and vukdemo for the desktop's icon theme, with
// the same code that the programs set their window's icon with: tromblix's
// player cell in the window's glyphs and colours (vuk/dos/window/winicon.h,
// game/icon.cpp), and a patch of vukdemo's plasma (demo/icon.h).
//
//   vuk_make_icons <folder>
//
// writes <folder>/<size>x<size>/apps/tromblix.png and vukdemo.png at each
// size of the theme that the icons are installed in.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "demo/icon.h"
#include "desktop/png.h"
#include "vuk/dos/linux/entry.h"
#include "vuk/dos/window/winicon.h"

static const uint32_t sizes[] = {16, 32, 48, 64, 128, 256};

static bool makeFolder(const std::string& path) {
    return mkdir(path.c_str(), 0755) == 0 || errno == EEXIST;
}

static bool write(const std::string& folder, const char* name, const std::vector<uint32_t>& pixels,
                  uint32_t size) {
    const std::string path = folder + "/" + name + ".png";
    if (!png_Write(path.c_str(), pixels.data(), size, size)) {
        std::fprintf(stderr, "vuk_make_icons: %s: %s\n", path.c_str(), std::strerror(errno));
        return false;
    }
    return true;
}

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: vuk_make_icons <folder>\n");
        return 2;
    }
    const std::string top = argv[1];
    for (uint32_t size : sizes) {
        const std::string sized = top + "/" + std::to_string(size) + "x" + std::to_string(size);
        const std::string apps = sized + "/apps";
        if (!makeFolder(top) || !makeFolder(sized) || !makeFolder(apps)) {
            std::fprintf(stderr, "vuk_make_icons: %s: %s\n", apps.c_str(), std::strerror(errno));
            return 1;
        }
        std::vector<uint32_t> pixels(size_t{size} * size);
        winicon_Draw(pixels.data(), size, vuk_dos_icon[0], vuk_dos_icon[1]);
        if (!write(apps, "tromblix", pixels, size)) {
            return 1;
        }
        icon_Draw(pixels.data(), size);
        if (!write(apps, "vukdemo", pixels, size)) {
            return 1;
        }
    }
    return 0;
}
