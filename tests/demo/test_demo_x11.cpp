// The real vukdemo on the X display that the test script starts (Xvfb): its
// window shows the plasma, space and Esc from xdotool reach it, and it exits
// with status 0. Skipped without a display.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

struct Rgb {
    uint8_t r, g, b;
    bool operator<(const Rgb& o) const { return r != o.r ? r < o.r : g != o.g ? g < o.g : b < o.b; }
    bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
};

constexpr Rgb kClear = {0, 16, 32};
const std::set<Rgb> kPlasmaColours = {{255, 0, 0}, {255, 0, 255}, {255, 255, 255}, {0, 255, 255},
                                      {0, 0, 255}, {0, 255, 0},   {255, 255, 0}};

struct Picture {
    int w = 0, h = 0;
    std::vector<uint8_t> rgb;
    Rgb at(int x, int y) const {
        const size_t i = (static_cast<size_t>(y) * w + x) * 3;
        return {rgb[i], rgb[i + 1], rgb[i + 2]};
    }
};

std::string output(const std::string& command) {
    std::string text;
    FILE* p = popen(command.c_str(), "r");
    if (p == nullptr) {
        return text;
    }
    char buf[256];
    while (std::fgets(buf, sizeof buf, p) != nullptr) {
        text += buf;
    }
    pclose(p);
    return text;
}

// The window as the X server holds it, through ImageMagick's import as a
// binary PPM.
Picture grab(const std::string& window) {
    Picture pic;
    const std::string file = testing::TempDir() + "vukdemo_" + window + ".ppm";
    if (std::system(("import -window " + window + " -depth 8 ppm:" + file).c_str()) != 0) {
        return pic;
    }
    FILE* f = std::fopen(file.c_str(), "rb");
    if (f == nullptr) {
        return pic;
    }
    int maxval = 0;
    if (std::fscanf(f, "P6 %d %d %d", &pic.w, &pic.h, &maxval) == 3 && maxval == 255 &&
        std::fgetc(f) != EOF) {
        pic.rgb.resize(static_cast<size_t>(pic.w) * pic.h * 3);
        if (std::fread(pic.rgb.data(), 1, pic.rgb.size(), f) != pic.rgb.size()) {
            pic.rgb.clear();
        }
    }
    std::fclose(f);
    std::remove(file.c_str());
    return pic;
}

// What a screenshot shows of the grid, at the glyph size that the window's
// size gives.
struct Look {
    bool rowZeroBlank = true;
    bool outsideClear = true;
    bool onlyPalette = true;
    int rowsWithInk = 0;
    std::set<Rgb> colours;
};

Look look(const Picture& pic, int glyph) {
    Look l;
    const int gridW = 128 * glyph, gridH = 64 * glyph;
    std::vector<bool> inked(64, false);
    for (int y = 0; y < pic.h; ++y) {
        for (int x = 0; x < pic.w; ++x) {
            const Rgb c = pic.at(x, y);
            if (x >= gridW || y >= gridH) {
                l.outsideClear = l.outsideClear && c == kClear;
            } else if (y < glyph) {
                l.rowZeroBlank = l.rowZeroBlank && c == kClear;
            } else if (!(c == kClear)) {
                l.onlyPalette = l.onlyPalette && kPlasmaColours.count(c) != 0;
                l.colours.insert(c);
                inked[y / glyph] = true;
            }
        }
    }
    for (bool b : inked) {
        l.rowsWithInk += b;
    }
    return l;
}

class DemoX11 : public ::testing::Test {
  protected:
    void SetUp() override {
        const char* display = std::getenv("DISPLAY");
        if (display == nullptr || *display == '\0') {
            GTEST_SKIP() << "no X display";
        }
        setenv("SDL_VIDEODRIVER", "x11", 1);
#if defined(__SANITIZE_ADDRESS__)
        // The X11 and GL libraries that SDL loads, and unloads again at
        // shut-down, leave allocations behind that the leak checker cannot
        // trace to a module. Its report still shows, but does not change the
        // exit status; VUK's own leaks are caught by the headless tests.
        const char* lsan = std::getenv("LSAN_OPTIONS");
        setenv("LSAN_OPTIONS", (std::string(lsan != nullptr ? lsan : "") + ":exitcode=0").c_str(),
               1);
#endif
        char* argv[] = {const_cast<char*>(VUKDEMO_PATH), nullptr};
        // The program's standard error goes to a file that a failure shows.
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0600);
        ASSERT_EQ(posix_spawn(&pid, VUKDEMO_PATH, &actions, nullptr, argv, environ), 0);
        posix_spawn_file_actions_destroy(&actions);
    }
    void TearDown() override {
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        std::remove(errPath.c_str());
    }

    // What the program wrote to standard error so far.
    std::string programErrors() {
        return output("cat " + errPath);
    }

    const std::string errPath = "vukdemo-x11-" + std::to_string(getpid()) + ".err";

    // Waits up to the given time for the program to end; its wait status,
    // or -1 while it still runs.
    int waitForExit(int milliseconds) {
        for (int i = 0; i <= milliseconds / 50; ++i) {
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid) {
                pid = 0;
                return status;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return -1;
    }

    // The program's window as the X server has it now (the newest one of the
    // program with the window's title); looked up again before each use,
    // since on a loaded machine the server has refused an id found earlier.
    std::string findWindow() {
        const std::string found = output("timeout 3 xdotool search --sync --all --pid " +
                                         std::to_string(pid) + " --name '^ SDL Window$' | tail -1");
        return found.substr(0, found.find('\n'));
    }

    // Focuses the program's window, looked up afresh, and sends it a key;
    // true when xdotool reports success.
    bool sendKeyOnce(const std::string& key) {
        const std::string id = findWindow();
        return !id.empty() && std::system(("xdotool windowfocus " + id + " key --window " + id +
                                           " " + key + " 2>/dev/null")
                                              .c_str()) == 0;
    }

    // Sends a key, trying again for a while when the server refuses it.
    bool sendKey(const std::string& key) {
        const auto start = std::chrono::steady_clock::now();
        while (std::chrono::steady_clock::now() - start < std::chrono::seconds(6)) {
            if (sendKeyOnce(key)) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return false;
    }

    pid_t pid = 0;
};

} // namespace

TEST_F(DemoX11, ShowsThePlasmaAndEndsOnEscWithStatusZero) {
    const std::string id = findWindow();
    ASSERT_FALSE(id.empty()) << "no window of vukdemo";

    // The first frames can take a moment to reach the server.
    Picture pic;
    Look l;
    int glyph = 0;
    for (int attempt = 0; attempt < 40; ++attempt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        pic = grab(id);
        if (pic.rgb.empty()) {
            continue;
        }
        const int scale = std::min(pic.w * 25 / 256, pic.h * 25 / 128);
        glyph = 8 * scale / 100;
        l = look(pic, glyph);
        if (l.rowsWithInk == 63 && l.colours.size() == 7) {
            break;
        }
    }
    ASSERT_FALSE(pic.rgb.empty()) << "no screenshot";
    // Xvfb's 1920 x 1080 desktop: a 1910 x 1020 window of 14-pixel glyphs.
    EXPECT_EQ(pic.w, 1910);
    EXPECT_EQ(pic.h, 1020);
    EXPECT_EQ(glyph, 14);
    EXPECT_EQ(l.rowsWithInk, 63) << "rows 1 to 63 carry the plasma";
    EXPECT_EQ(l.colours, kPlasmaColours);
    EXPECT_TRUE(l.onlyPalette);
    EXPECT_TRUE(l.rowZeroBlank) << "no report before ten seconds";
    EXPECT_TRUE(l.outsideClear);

    ASSERT_TRUE(sendKey("space"));
    EXPECT_EQ(waitForExit(500), -1) << "space does not end the program";
    // Esc counts by its effect: the program may close its window while
    // xdotool is still talking to it, which xdotool reports as a failure.
    int status = -1;
    for (int attempt = 0; attempt < 3 && status == -1; ++attempt) {
        sendKeyOnce("Escape");
        status = waitForExit(3000);
    }
    ASSERT_NE(status, -1) << "still running after Esc; its standard error: " << programErrors();
    ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
}
