// The window front end end to end: real programs in real windows on the X
// display that the test script starts (skipped without one), keys typed
// with xdotool, the window read back from the X server. What the
// window must show is worked out here from the model's cells of the real
// .COM run on the CPU emulator with the same keys, the glyph table and the
// palette: every pixel of the window is checked, the cursor's cell in
// either phase of its blink.
//
// keyshow (a test program: the 256 codes in all colours, then the bytes of
// each key typed) gives the same screen for the same keys in the window,
// in a terminal (tmux) and as KEYSHOW.COM. tromblix leaves a game through
// the Left arrow (DOS's two-byte key 0, 75, which the game reads as K).
// Resizes keep the 4 : 3 picture, closing the window ends the program with
// status 0 (while it is resized too), and Alt+Enter where the window
// system fills no screen (an X server of the test's own without a window
// manager) leaves the window and its picture as they were.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "emu.h"
#include "tests/common/wait.h"
#include "tests/common/x11_grab.h"
#include "tests/common/x11_input.h"
#include "tests/common/xvfb.h"
#include "vuk/dos/model/pcmodel.h"
#include "vuk/dos/host/cp437.h"
#include "vuk/dos/host/font8x16.h"
#include "vuk/dos/host/picture.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// --- what the screen holds -----------------------------------------------

struct PcScreen {
    PCM_Cell cells[PCM_CELLS];
    int cursor = -1; // the cursor's cell, -1 for none
};

PcScreen modelScreen() {
    PcScreen s;
    for (uint16_t i = 0; i < PCM_CELLS; ++i) {
        s.cells[i] = pcm_ShownCell(i);
    }
    s.cursor = pcm_screen.cursory * PCM_COLUMNS + pcm_screen.cursorx;
    return s;
}

// One key as xdotool and tmux name it, and the bytes DOS hands out for it.
struct Key {
    const char* xdotool;
    const char* tmux;
    std::vector<uint8_t> bytes;
};

const std::vector<Key> keys = {
    {"a", "a", {'a'}},         {"shift+z", "Z", {'Z'}},      {"9", "9", {'9'}},
    {"shift+1", "!", {'!'}},   {"space", "Space", {' '}},    {"Return", "Enter", {13}},
    {"Tab", "Tab", {9}},       {"BackSpace", "BSpace", {8}}, {"ctrl+b", "C-b", {2}},
    {"alt+x", "M-x", {0, 45}}, {"Left", "Left", {0, 75}},    {"Up", "Up", {0, 72}},
    {"Home", "Home", {0, 71}}, {"Next", "NPage", {0, 81}},   {"Delete", "DC", {0, 83}},
    {"F1", "F1", {0, 59}},
};

// --- the real .COM on the emulator -----------------------------------------

// KEYSHOW.COM with the bytes typed ahead (every key of `keys` when none
// are given), then Esc: the screen it ends on.
PcScreen keyshowOnEmulator(std::vector<uint8_t> bytes = {}) {
    if (bytes.empty()) {
        for (const Key& key : keys) {
            bytes.insert(bytes.end(), key.bytes.begin(), key.bytes.end());
        }
    }
    pcm_Reset();
    for (uint8_t b : bytes) {
        pcm_TypeByte(b);
    }
    pcm_TypeByte(27);
    const EMU_Result r = emu_RunCom(KEYSHOW_COM, 50000000, 20000);
    EXPECT_EQ(r.reason, EMU_EXITED) << emu_ReasonName(r.reason) << ": " << r.detail;
    EXPECT_EQ(r.status, 0);
    const PcScreen s = modelScreen();
    pcm_Reset();
    return s;
}

void stopAtTitle(void*) {
    std::string prompt = "HIT SPACE";
    prompt.resize(PCM_COLUMNS, ' ');
    if (pcm_ScreenRow(15) == prompt) {
        emu_Stop();
    }
}

// TROMBLIX.COM's first title screen.
PcScreen tromblixTitleOnEmulator() {
    pcm_Reset();
    pcm_hooks.idle = stopAtTitle;
    const EMU_Result r = emu_RunCom(TROMBLIX_COM, 50000000, 20000);
    EXPECT_EQ(r.reason, EMU_STOPPED) << emu_ReasonName(r.reason) << ": " << r.detail;
    const PcScreen s = modelScreen();
    pcm_Reset();
    return s;
}

// --- the picture the window must show ---------------------------------------

// A pixel of a window's picture as 0xRRGGBB, as the palette holds colours;
// white past its edges (a grab that failed is empty).
uint32_t colourAt(const Picture& image, int x, int y) {
    if (x < 0 || y < 0 || x >= image.w || y >= image.h) {
        return 0xFFFFFF;
    }
    const Rgb c = image.at(x, y);
    return uint32_t{c.r} << 16 | uint32_t{c.g} << 8 | c.b;
}

// The 4 : 3 picture in a window: 640 x 480 times the largest whole factor
// that fits, or the largest 4 : 3 size below that; centred.
struct Rect {
    int x, y, w, h;
};
Rect pictureIn(int width, int height) {
    const int k = std::min(width / 640, height / 480);
    const int units = std::min(width / 4, height / 3);
    const int w = k >= 1 ? 640 * k : 4 * units;
    const int h = k >= 1 ? 480 * k : 3 * units;
    return Rect{(width - w) / 2, (height - h) / 2, w, h};
}

// The colour of window pixel (x, y): the glyph dot under the pixel's
// centre, black outside the picture.
uint32_t expectedAt(const PcScreen& s, const Rect& p, int x, int y, bool cursorOn) {
    if (x < p.x || y < p.y || x >= p.x + p.w || y >= p.y + p.h) {
        return 0;
    }
    const int dotX = (2 * (x - p.x) + 1) * PICTURE_WIDTH / (2 * p.w);
    const int dotY = (2 * (y - p.y) + 1) * PICTURE_HEIGHT / (2 * p.h);
    const int cell = dotY / FONT8X16_HEIGHT * PCM_COLUMNS + dotX / FONT8X16_WIDTH;
    const int row = dotY % FONT8X16_HEIGHT;
    const PCM_Cell c = s.cells[cell];
    bool on = (font8x16[c.character * FONT8X16_HEIGHT + row] & (0x80 >> dotX % 8)) != 0;
    if (cursorOn && cell == s.cursor && row >= 13 && row <= 14) {
        on = true;
    }
    return picture_palette[on ? c.foreground : c.background];
}

// The cells (and the border) where the image differs from the screen;
// `only` limits the check to the cells it marks. The cursor's cell may be
// in either phase of the blink.
std::vector<std::string> differences(const Picture& image, const PcScreen& s,
                                     const std::vector<bool>& only = {}) {
    const Rect p = pictureIn(image.w, image.h);
    std::vector<int> wrong(PCM_CELLS + 1, 0); // per cell, then the border
    std::vector<int> wrongLit(PCM_CELLS, 0);  // per cell, cursor shown
    for (int y = 0; y < image.h; ++y) {
        for (int x = 0; x < image.w; ++x) {
            int cell = PCM_CELLS;
            if (x >= p.x && y >= p.y && x < p.x + p.w && y < p.y + p.h) {
                const int dotX = (2 * (x - p.x) + 1) * PICTURE_WIDTH / (2 * p.w);
                const int dotY = (2 * (y - p.y) + 1) * PICTURE_HEIGHT / (2 * p.h);
                cell = dotY / FONT8X16_HEIGHT * PCM_COLUMNS + dotX / FONT8X16_WIDTH;
            }
            if (cell < PCM_CELLS && !only.empty() && !only[cell]) {
                continue;
            }
            const uint32_t seen = colourAt(image, x, y);
            wrong[cell] += seen != expectedAt(s, p, x, y, false);
            if (cell < PCM_CELLS) {
                wrongLit[cell] += seen != expectedAt(s, p, x, y, true);
            }
        }
    }
    std::vector<std::string> out;
    for (int i = 0; i < PCM_CELLS; ++i) {
        const bool ok = wrong[i] == 0 || (i == s.cursor && wrongLit[i] == 0);
        if (!ok) {
            const PCM_Cell c = s.cells[i];
            out.push_back("cell " + std::to_string(i % PCM_COLUMNS) + "," +
                          std::to_string(i / PCM_COLUMNS) + " (code " +
                          std::to_string(c.character) + ", colours " +
                          std::to_string(c.foreground) + "/" + std::to_string(c.background) +
                          "): " + std::to_string(wrong[i]) + " pixels differ");
        }
    }
    if (wrong[PCM_CELLS] != 0) {
        out.push_back("border: " + std::to_string(wrong[PCM_CELLS]) + " pixels not black");
    }
    return out;
}

std::string summary(const std::vector<std::string>& lines) {
    std::string text;
    for (size_t i = 0; i < lines.size() && i < 12; ++i) {
        text += lines[i] + "\n";
    }
    if (lines.size() > 12) {
        text += "... " + std::to_string(lines.size() - 12) + " more\n";
    }
    return text;
}

// --- the display and the programs --------------------------------------------

std::string run(const std::string& command) {
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
            out.append(buffer, n);
        }
        pclose(pipe);
    }
    return out;
}

Picture grab(const std::string& window) {
    return x11_Grab(std::strtoul(window.c_str(), nullptr, 10));
}

struct Program {
    pid_t pid = -1;
    std::string window;
    std::string failure; // what the last wait that gave up waited for
};

Program start(const char* path, const char* name) {
    Program p;
    const char* argv[] = {path, "--window", nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    if (posix_spawn(&p.pid, path, &actions, nullptr, const_cast<char**>(argv), environ) != 0) {
        p.pid = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    if (p.pid <= 0) {
        p.failure = std::string("cannot start ") + path;
    } else {
        p.window = wait_Window(p.pid, std::string("^") + name + "$", true, &p.failure);
        if (!p.window.empty()) {
            run("xdotool windowfocus --sync " + p.window);
        }
    }
    return p;
}

// The exit status, -1 if the program has not ended by the deadline.
int waitExit(Program& p) {
    const int status = wait_Exit(p.pid, &p.failure);
    if (status == -1) {
        return -1;
    }
    p.pid = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

void stop(Program& p) {
    if (p.pid > 0) {
        kill(p.pid, SIGKILL);
        waitpid(p.pid, nullptr, 0);
        p.pid = -1;
    }
}

// Waits until the window shows the screen (in the cells `only` marks);
// the differences that were left otherwise.
std::vector<std::string> waitForScreen(const Program& p, const PcScreen& s,
                                       const std::vector<bool>& only = {}) {
    const auto until = Clock::now() + wait_Deadline();
    std::vector<std::string> left = {"no picture read back"};
    while (Clock::now() < until) {
        const Picture image = grab(p.window);
        if (!image.empty()) {
            left = differences(image, s, only);
            if (left.empty()) {
                break;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return left;
}

void typeKeys(const std::string& names) {
    run("xdotool key --delay 30 " + names);
}

// What a window manager sends when the user closes the window.
void closeWindow(const std::string& window) {
    ASSERT_TRUE(x11_RequestClose(std::strtoul(window.c_str(), nullptr, 10)));
}

class DosWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        if (std::getenv("DISPLAY") == nullptr) {
            GTEST_SKIP() << "no X display";
        }
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        unsetenv("SDL_VIDEODRIVER");
    }
    void TearDown() override { x11_RestoreInput(); }
};

// --- the terminal ----------------------------------------------------------

// The cells of a tmux pane's first 40 x 25 as capture-pane -e gives them:
// the glyph's code (through the code page's map) and the colours of the
// SGR codes the terminal front end sends (30-37, 90-97, 40-47, 100-107).
struct TermCell {
    int code = -1, fg = -1, bg = -1;
};

int pcColour(int ansi) {
    static const int pcOf[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    return pcOf[ansi & 7];
}

std::vector<TermCell> parsePane(const std::string& text) {
    std::vector<TermCell> cells(PCM_CELLS);
    std::string glyph[256];
    for (int c = 0; c < 256; ++c) {
        char utf8[CP437_MAX_BYTES];
        glyph[c].assign(utf8, cp437_Utf8(static_cast<uint8_t>(c), utf8));
    }
    int fg = -1, bg = -1, row = 0, column = 0;
    for (size_t i = 0; i < text.size();) {
        if (text[i] == '\n') {
            ++row;
            column = 0;
            ++i;
            continue;
        }
        if (text.compare(i, 2, "\x1b[") == 0) {
            const size_t end = text.find('m', i);
            std::string params = text.substr(i + 2, end - i - 2);
            i = end + 1;
            for (size_t at = 0; at <= params.size();) {
                const size_t semi = std::min(params.find(';', at), params.size());
                const int n = std::atoi(params.substr(at, semi - at).c_str());
                at = semi + 1;
                if (n == 0) {
                    fg = bg = -1;
                } else if (n >= 30 && n <= 37) {
                    fg = pcColour(n - 30);
                } else if (n >= 90 && n <= 97) {
                    fg = 8 + pcColour(n - 90);
                } else if (n >= 40 && n <= 47) {
                    bg = pcColour(n - 40);
                } else if (n >= 100 && n <= 107) {
                    bg = 8 + pcColour(n - 100);
                }
            }
            continue;
        }
        size_t length = 1;
        const uint8_t lead = static_cast<uint8_t>(text[i]);
        length = lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        const std::string g = text.substr(i, length);
        i += length;
        if (row < PCM_ROWS && column < PCM_COLUMNS) {
            int code = -1;
            for (int c = 1; c < 256 && code < 0; ++c) {
                code = glyph[c] == g ? c : -1;
            }
            cells[row * PCM_COLUMNS + column] = TermCell{code, fg, bg};
        }
        ++column;
    }
    return cells;
}

// The cells where the pane differs from the screen (code 0 shows as a
// space there).
std::vector<std::string> paneDifferences(const std::vector<TermCell>& pane, const PcScreen& s) {
    std::vector<std::string> out;
    for (int i = 0; i < PCM_CELLS; ++i) {
        const PCM_Cell c = s.cells[i];
        const int code = c.character == 0 ? 32 : c.character;
        const TermCell t = pane[i];
        if (t.code != code || t.fg != c.foreground || t.bg != c.background) {
            out.push_back(
                "cell " + std::to_string(i % PCM_COLUMNS) + "," + std::to_string(i / PCM_COLUMNS) +
                ": code " + std::to_string(code) + " colours " + std::to_string(c.foreground) +
                "/" + std::to_string(c.background) + ", the terminal has " +
                std::to_string(t.code) + " " + std::to_string(t.fg) + "/" + std::to_string(t.bg));
        }
    }
    return out;
}

} // namespace

TEST_F(DosWindow, KeysGiveTheSameScreenInTheWindowTheTerminalAndTheCom) {
    const PcScreen com = keyshowOnEmulator();

    // The window.
    Program p = start(KEYSHOW, "keyshow");
    ASSERT_FALSE(p.window.empty()) << p.failure;
    std::string names;
    for (const Key& key : keys) {
        names += std::string(" ") + key.xdotool;
    }
    typeKeys(names);
    const std::vector<std::string> left = waitForScreen(p, com);
    EXPECT_TRUE(left.empty()) << "the window differs from KEYSHOW.COM's screen:\n" << summary(left);
    // The cursor blinks: within a second its underline shows and is gone.
    const Picture first = grab(p.window);
    const Rect place = pictureIn(first.w, first.h);
    const int dotX = com.cursor % PCM_COLUMNS * FONT8X16_WIDTH + 4;
    const int dotY = com.cursor / PCM_COLUMNS * FONT8X16_HEIGHT + 13;
    const int x = place.x + (2 * dotX + 1) * place.w / (2 * PICTURE_WIDTH);
    const int y = place.y + (2 * dotY + 1) * place.h / (2 * PICTURE_HEIGHT);
    const PCM_Cell under = com.cells[com.cursor];
    bool lit = false, dark = false;
    for (int i = 0; i < 20 && !(lit && dark); ++i) {
        const uint32_t seen = colourAt(grab(p.window), x, y);
        lit = lit || seen == picture_palette[under.foreground];
        dark = dark || seen == picture_palette[under.background];
        std::this_thread::sleep_for(std::chrono::milliseconds(60));
    }
    EXPECT_TRUE(lit && dark) << "the cursor does not blink (lit " << lit << ", dark " << dark
                             << ")";
    typeKeys("Escape");
    EXPECT_EQ(waitExit(p), 0) << "Esc ends keyshow with status 0; " << p.failure;
    stop(p);

    // The terminal.
    const std::string socket = "vukdoswin-" + std::to_string(getpid());
    const std::string tmux = "tmux -L " + socket + " -f /dev/null ";
    run(tmux + "new-session -d -s t -x 80 -y 30 \"env LANG=C.UTF-8 " KEYSHOW
               " --terminal; echo EXIT=\\$?; sleep 60\"");
    std::vector<std::string> paneLeft = {"the terminal showed nothing"};
    bool typed = false;
    const auto paneStart = Clock::now();
    while (!paneLeft.empty() && Clock::now() - paneStart < wait_Deadline()) {
        const std::string pane = run(tmux + "capture-pane -p -e -N -t t");
        if (!typed && pane.find("\xE2\x98\xBA") != std::string::npos) { // code 1 is up
            for (const Key& key : keys) {
                run(tmux + "send-keys -t t " + key.tmux);
            }
            typed = true;
            continue;
        }
        if (typed) {
            paneLeft = paneDifferences(parsePane(pane), com);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_TRUE(paneLeft.empty()) << "the terminal differs from KEYSHOW.COM's screen:\n"
                                  << summary(paneLeft);
    run(tmux + "send-keys -t t Escape");
    bool exited = false;
    const auto exitStart = Clock::now();
    while (!exited && Clock::now() - exitStart < wait_Deadline()) {
        exited = run(tmux + "capture-pane -p -t t").find("EXIT=0") != std::string::npos;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_TRUE(exited) << "Esc ends keyshow in the terminal with status 0";
    run(tmux + "kill-server 2>/dev/null");
}

TEST_F(DosWindow, TheLeftArrowEndsAGameAndClosingTheWindowExitsWithZero) {
    const PcScreen title = tromblixTitleOnEmulator();
    Program p = start(TROMBLIX, "tromblix");
    ASSERT_FALSE(p.window.empty()) << p.failure;
    std::vector<std::string> left = waitForScreen(p, title);
    ASSERT_TRUE(left.empty()) << "the title differs from TROMBLIX.COM's:\n" << summary(left);

    // A game: its status line (row 0) and the walls' corners are known.
    typeKeys("space");
    PcScreen game = title;
    std::vector<bool> known(PCM_CELLS, false);
    const std::string status = "0 DY:2 FR:1 LV:1";
    for (int i = 0; i < PCM_COLUMNS; ++i) {
        game.cells[i] = PCM_Cell{static_cast<uint8_t>(i < 16 ? status[i] : ' '), 7, 0};
        known[i] = true;
    }
    for (int i : {40, 79, 960, 999}) {
        game.cells[i] = PCM_Cell{'+', 3, 0};
        known[i] = true;
    }
    game.cursor = -1;
    left = waitForScreen(p, game, known);
    ASSERT_TRUE(left.empty()) << "no game after space:\n" << summary(left);

    // Left comes as 0, 75: K to the game, which ends; the title comes back.
    typeKeys("Left");
    left = waitForScreen(p, title);
    EXPECT_TRUE(left.empty()) << "the Left arrow did not end the game:\n" << summary(left);

    closeWindow(p.window);
    EXPECT_EQ(waitExit(p), 0) << "closing the window ends tromblix with status 0; " << p.failure;
    stop(p);
}

TEST_F(DosWindow, ResizesKeepTheFourToThreePicture) {
    const PcScreen title = tromblixTitleOnEmulator();
    Program p = start(TROMBLIX, "tromblix");
    ASSERT_FALSE(p.window.empty()) << p.failure;
    struct Size {
        int width, height;
    };
    // Wider and taller than 4 : 3, a whole factor with room to spare, and
    // below the base size (no whole factor fits).
    for (const Size size :
         {Size{1000, 500}, Size{700, 1000}, Size{1300, 970}, Size{500, 300}, Size{333, 777}}) {
        run("xdotool windowsize --sync " + p.window + " " + std::to_string(size.width) + " " +
            std::to_string(size.height));
        const std::vector<std::string> left = waitForScreen(p, title);
        const Picture image = grab(p.window);
        EXPECT_EQ(image.w, size.width);
        EXPECT_EQ(image.h, size.height);
        EXPECT_TRUE(left.empty()) << size.width << " x " << size.height << ":\n" << summary(left);
    }
    closeWindow(p.window);
    EXPECT_EQ(waitExit(p), 0) << p.failure;
    stop(p);
}

// The window is resized over and over while the close request comes: the
// program still ends with status 0.
TEST_F(DosWindow, ClosingTheWindowWhileItIsResizedExitsWithZero) {
    Program p = start(TROMBLIX, "tromblix");
    ASSERT_FALSE(p.window.empty()) << p.failure;
    const std::string loop = "while :; do xdotool windowsize " + p.window +
                             " 800 600; xdotool windowsize " + p.window + " 1000 750; done";
    const char* argv[] = {"sh", "-c", loop.c_str(), nullptr};
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP); // its own group, ended whole
    pid_t resizer = -1;
    ASSERT_EQ(posix_spawnp(&resizer, "sh", nullptr, &attributes, const_cast<char**>(argv), environ),
              0);
    posix_spawnattr_destroy(&attributes);
    // The resizes have begun once the window has one of their sizes.
    const auto until = Clock::now() + wait_Deadline();
    bool resized = false;
    while (!resized && Clock::now() < until) {
        const Picture image = grab(p.window);
        resized = image.w == 800 || image.w == 1000;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_TRUE(resized) << "the window took no resize";
    closeWindow(p.window);
    EXPECT_EQ(waitExit(p), 0) << p.failure;
    kill(-resizer, SIGKILL);
    waitpid(resizer, nullptr, 0);
    stop(p);
}

// A stand-in for a window manager on the display: it lists full screen
// among what it supports (_NET_SUPPORTED) and keeps the window that names
// it (_NET_SUPPORTING_WM_CHECK), as a running manager does, but it never
// acts on a request. It lasts as long as its connection.
static Display* claimFullScreen() {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        return nullptr;
    }
    const Window root = DefaultRootWindow(display);
    Window check = XCreateSimpleWindow(display, root, 0, 0, 1, 1, 0, 0, 0);
    Atom supported[] = {XInternAtom(display, "_NET_WM_STATE", False),
                        XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False)};
    const Atom checkAtom = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    for (Window w : {root, check}) {
        XChangeProperty(display, w, checkAtom, XA_WINDOW, 32, PropModeReplace,
                        reinterpret_cast<unsigned char*>(&check), 1);
    }
    XChangeProperty(display, root, XInternAtom(display, "_NET_SUPPORTED", False), XA_ATOM, 32,
                    PropModeReplace, reinterpret_cast<unsigned char*>(supported), 2);
    XSync(display, False);
    return display;
}

// Alt+Enter where the window system does not fill the screen: on an X
// server of the test's own with no window manager, and with the stand-in
// above, to which the front end sends its request in vain (SDL then takes
// the screen's size for a window that keeps its own). Each time the window
// keeps its size, and after Alt+Enter and after Alt+Enter twice every pixel
// is the model's cells drawn at that size. A key typed after each Alt+Enter
// shows that the window has taken it.
TEST_F(DosWindow, AltEnterThatFillsNoScreenKeepsThePictureRight) {
    const PcScreen afterA = keyshowOnEmulator({'a'});
    const PcScreen afterAB = keyshowOnEmulator({'a', 'b'});
    const std::string shared = std::getenv("DISPLAY");
    for (const bool claim : {false, true}) {
        SCOPED_TRACE(claim ? "a manager that lists full screen and does nothing" : "no manager");
        std::string failure;
        Xvfb server = xvfb_Start(&failure);
        ASSERT_GT(server.pid, 0) << failure;
        setenv("DISPLAY", server.display.c_str(), 1);
        Display* manager = claim ? claimFullScreen() : nullptr;
        EXPECT_EQ(claim, manager != nullptr);

        Program p = start(KEYSHOW, "keyshow");
        EXPECT_FALSE(p.window.empty()) << p.failure;
        if (!p.window.empty()) {
            const Picture first = grab(p.window);
            for (const auto& [keysTyped, screen] :
                 {std::pair{"alt+Return a", &afterA}, std::pair{"alt+Return b", &afterAB}}) {
                SCOPED_TRACE(keysTyped);
                typeKeys(keysTyped);
                const std::vector<std::string> left = waitForScreen(p, *screen);
                EXPECT_TRUE(left.empty()) << "the picture is wrong:\n" << summary(left);
                const Picture now = grab(p.window);
                EXPECT_EQ(now.w, first.w);
                EXPECT_EQ(now.h, first.h);
            }
            typeKeys("Escape");
            EXPECT_EQ(waitExit(p), 0) << p.failure;
        }
        stop(p);
        if (manager != nullptr) {
            XCloseDisplay(manager);
        }
        xvfb_End(&server, SIGTERM);
        setenv("DISPLAY", shared.c_str(), 1);
    }
}
