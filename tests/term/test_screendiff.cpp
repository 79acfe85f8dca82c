// The screen differ with the sequences of xterm-256color's entry, checked
// through a small model of such a terminal exactly 40 columns wide:
// whatever bytes the differ sends, the terminal must end up showing the
// cells, and a small change must cost only a few bytes. (Every terminal
// type of a table is checked through a terminal emulator by
// terminal_types_test.py.)
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "vuk/dos/term/screendiff.h"
#include "vuk/dos/term/termtype.h"

namespace {

// What one terminal cell shows: the glyph's UTF-8 bytes and the SGR colour
// numbers of its foreground and background (-1: never written).
struct Shown {
    std::string glyph = "";
    int fg = -1;
    int bg = -1;
};

// Just the controls that the differ may send: cursor position and column,
// colours, clear, the character set; auto-wrap with a pending wrap after
// the last column. A glyph of the line-drawing set shows as "acs:" and its
// byte.
struct Terminal {
    enum { W = SCRDIFF_COLUMNS, H = SCRDIFF_ROWS };
    Shown cell[H][W];
    int row = 0, column = 0, fg = 39, bg = 49;
    bool pendingWrap = false;
    bool lineDrawing = false;

    void print(std::string glyph) {
        if (lineDrawing && glyph != " ") {
            glyph = "acs:" + glyph;
        }
        if (pendingWrap) {
            column = 0;
            row = row + 1 < H ? row + 1 : row; // no scrolling needed here
            pendingWrap = false;
        }
        cell[row][column] = {glyph, fg, bg};
        if (column + 1 < W) {
            ++column;
        } else {
            pendingWrap = true;
        }
    }

    void control(const std::vector<int>& p, char final) {
        if (final == 'H') {
            row = (p.size() > 0 && p[0] > 0 ? p[0] : 1) - 1;
            column = (p.size() > 1 && p[1] > 0 ? p[1] : 1) - 1;
            pendingWrap = false;
        } else if (final == 'G') {
            column = (p.size() > 0 && p[0] > 0 ? p[0] : 1) - 1;
            pendingWrap = false;
        } else if (final == 'J') {
            for (auto& line : cell) {
                for (Shown& c : line) {
                    c = {" ", fg, bg};
                }
            }
        } else if (final == 'm') {
            for (int v : p) {
                if (v == 0) {
                    fg = 39;
                    bg = 49;
                } else if ((v >= 30 && v <= 37) || (v >= 90 && v <= 97)) {
                    fg = v;
                } else if ((v >= 40 && v <= 47) || (v >= 100 && v <= 107)) {
                    bg = v;
                } else {
                    ADD_FAILURE() << "unexpected SGR " << v;
                }
            }
        } else {
            ADD_FAILURE() << "unexpected control " << final;
        }
    }

    void feed(const char* data, uint32_t length) {
        for (uint32_t i = 0; i < length;) {
            const uint8_t b = static_cast<uint8_t>(data[i]);
            if (b == 0x1b) {
                ASSERT_LT(i + 1, length);
                if (data[i + 1] == '(') {
                    ASSERT_LT(i + 2, length);
                    lineDrawing = data[i + 2] == '0';
                    i += 3;
                    continue;
                }
                ASSERT_EQ(data[i + 1], '[');
                i += 2;
                std::vector<int> params{0};
                while (i < length && (data[i] == ';' || (data[i] >= '0' && data[i] <= '9'))) {
                    if (data[i] == ';') {
                        params.push_back(0);
                    } else {
                        params.back() = params.back() * 10 + (data[i] - '0');
                    }
                    ++i;
                }
                ASSERT_LT(i, length);
                control(params, data[i++]);
            } else {
                ASSERT_GE(b, 32) << "control byte sent to the terminal";
                const uint32_t n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
                print(std::string(data + i, n));
                i += n;
            }
        }
    }
};

// SGR numbers of an RGBI colour number.
int sgrFg(uint8_t c) {
    static const int ansi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    return ((c & 8) != 0 ? 90 : 30) + ansi[c & 7];
}
int sgrBg(uint8_t c) {
    return sgrFg(c) + 10;
}

const TERMTYPE_Caps* xterm256() {
    static TERMTYPE_Caps caps;
    static const TERMTYPE_Verdict verdict = termtype_Load("xterm-256color", &caps);
    EXPECT_EQ(verdict, TERMTYPE_USABLE);
    return &caps;
}

struct ScreenDiff : ::testing::Test {
    SCRDIFF_State state{};
    Terminal terminal;
    uint8_t chars[SCRDIFF_CELLS];
    uint8_t colours[SCRDIFF_CELLS];
    std::vector<char> out = std::vector<char>(scrdiff_MaxOutput(xterm256()));

    ScreenDiff() {
        scrdiff_Reset(&state, xterm256(), true, false);
        std::memset(chars, ' ', sizeof chars);
        std::memset(colours, 0x07, sizeof colours);
    }

    uint32_t render() {
        const uint32_t n = scrdiff_Render(&state, chars, colours, SCRDIFF_NO_CURSOR, out.data());
        EXPECT_LE(n, static_cast<uint32_t>(out.size()));
        terminal.feed(out.data(), n);
        return n;
    }

    std::string glyphOf(uint8_t c) const {
        if (c == 0) {
            return " ";
        }
        if (c >= 32 && c < 127) {
            return std::string(1, static_cast<char>(c));
        }
        return "";
    }

    // Every cell on the terminal as the arrays say; glyphs above ASCII are
    // checked by the cases that set them.
    void expectShown(const char* what) {
        for (int i = 0; i < SCRDIFF_CELLS; ++i) {
            const Shown& s = terminal.cell[i / 40][i % 40];
            const std::string want = glyphOf(chars[i]);
            if (!want.empty()) {
                ASSERT_EQ(s.glyph, want) << what << ": cell " << i;
            }
            ASSERT_EQ(s.fg, sgrFg(colours[i] & 15)) << what << ": cell " << i;
            ASSERT_EQ(s.bg, sgrBg(colours[i] >> 4)) << what << ": cell " << i;
        }
    }
};

TEST_F(ScreenDiff, FirstRenderDrawsEveryCellThenNothingUntilAChange) {
    for (int i = 0; i < SCRDIFF_CELLS; ++i) {
        chars[i] = static_cast<uint8_t>('A' + i % 26);
        colours[i] = static_cast<uint8_t>(i % 256 & 0x7F);
    }
    render();
    expectShown("first render");
    EXPECT_EQ(render(), 0u);
}

TEST_F(ScreenDiff, ChangesReachTheTerminalAndCostFewBytes) {
    render();
    const struct {
        const char* name;
        std::vector<uint16_t> cells;
        uint8_t character;
        uint8_t colour;
        uint32_t maxBytes;
    } changes[] = {
        {"one character", {500}, '*', 0x07, 20},
        {"one colour only", {500}, '*', 0x0F, 20},
        {"bright on a coloured background", {0}, '$', 0x1E, 20},
        {"the last cell", {999}, ':', 0x05, 20},
        {"end of a row, then the start of the next", {39, 40}, '!', 0x02, 40},
        {"a run of one row moves the cursor once", {1, 2, 3, 4, 5, 6}, '-', 0x02, 24},
        {"cells far apart", {81, 918, 455}, ':', 0x05, 60},
        {"code 0 shows blank", {123}, 0, 0x07, 20},
    };
    for (const auto& change : changes) {
        for (uint16_t c : change.cells) {
            chars[c] = change.character;
            colours[c] = change.colour;
        }
        const uint32_t bytes = render();
        EXPECT_GT(bytes, 0u) << change.name;
        EXPECT_LE(bytes, change.maxBytes) << change.name;
        expectShown(change.name);
    }
}

// Without UTF-8, the line-drawing set where it has the glyph, else the
// ASCII look-alike.
TEST_F(ScreenDiff, PcGlyphsInUtf8OrLineDrawingOrLookAlikes) {
    const struct {
        uint8_t code;
        const char* utf8;
        const char* plain;
    } glyphs[] = {{3, "\xe2\x99\xa5", "v"},
                  {127, "\xe2\x8c\x82", "^"},
                  {0xB0, "\xe2\x96\x91", "acs:a"},
                  {0xDB, "\xe2\x96\x88", "#"},
                  {0x82, "\xc3\xa9", "e"},
                  {0xE1, "\xc3\x9f", "B"},
                  {0xC4, "\xe2\x94\x80", "acs:q"},
                  {0xDC, "\xe2\x96\x84", "#"},
                  {'x', "x", "x"}};
    for (bool utf8 : {true, false}) {
        scrdiff_Reset(&state, xterm256(), utf8, false);
        terminal = Terminal{};
        for (size_t i = 0; i < std::size(glyphs); ++i) {
            chars[i] = glyphs[i].code;
        }
        render();
        for (size_t i = 0; i < std::size(glyphs); ++i) {
            EXPECT_EQ(terminal.cell[0][i].glyph, utf8 ? glyphs[i].utf8 : glyphs[i].plain)
                << "code " << int(glyphs[i].code) << (utf8 ? " in UTF-8" : " in ASCII");
        }
    }
}

TEST_F(ScreenDiff, ResetRedrawsOverWhateverTheTerminalShows) {
    chars[10] = 'x';
    render();
    terminal.feed("\x1b[5;5Hjunk", 10); // something else wrote to the terminal
    scrdiff_Reset(&state, xterm256(), true, false);
    render();
    expectShown("after reset");
}

// What one turn of the game changes: the player leaves one cell for the
// next, three mines fall, and the status line is printed again.
TEST_F(ScreenDiff, AGameTurnSendsAFewBytes) {
    render();
    chars[500] = ' ';
    chars[501] = '*';
    colours[501] = 0x0F;
    for (uint16_t c : {130, 611, 877}) {
        chars[c] = ':';
        colours[c] = 0x05;
    }
    const char* status = "12 DY:3 FR:0 LV:2";
    std::memcpy(chars, status, std::strlen(status));
    const uint32_t bytes = render();
    EXPECT_LE(bytes, 120u);
    expectShown("after a turn");
}

} // namespace

namespace {

// On the Linux console (8 colours, bright as bold) a turn that mixes bright
// and dark foregrounds turns bold off once.
TEST(ScreenDiffBold, ATurnTurnsBoldOffOnce) {
    static TERMTYPE_Caps caps;
    ASSERT_EQ(termtype_Load("linux", &caps), TERMTYPE_USABLE);
    static SCRDIFF_State state;
    scrdiff_Reset(&state, &caps, true, false);
    uint8_t chars[SCRDIFF_CELLS];
    uint8_t colours[SCRDIFF_CELLS];
    std::memset(chars, ' ', sizeof chars);
    std::memset(colours, 0x07, sizeof colours);
    std::vector<char> out(scrdiff_MaxOutput(&caps));
    scrdiff_Render(&state, chars, colours, SCRDIFF_NO_CURSOR, out.data());
    const std::string reset(caps.pool + caps.reset.at, caps.reset.length);
    const auto resets = [&](const std::string& bytes) {
        size_t count = 0;
        for (size_t at = bytes.find(reset); at != std::string::npos;
             at = bytes.find(reset, at + 1)) {
            ++count;
        }
        return count;
    };
    // Bright and dark stars in turn, far apart.
    for (uint16_t i = 0; i < 8; ++i) {
        chars[100 + i * 97] = '*';
        colours[100 + i * 97] = i % 2 == 0 ? 0x0F : 0x05;
    }
    std::string bytes(out.data(),
                      scrdiff_Render(&state, chars, colours, SCRDIFF_NO_CURSOR, out.data()));
    EXPECT_LE(resets(bytes), 1u) << "bytes: " << bytes;
}

} // namespace
