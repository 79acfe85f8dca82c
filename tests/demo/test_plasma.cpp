// The plasma frame, its tables and the report line, on the cell buffers
// alone: no window is opened.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "demo/plasma.h"
#include "tests/common/screen_text.h"
#include "tests/demo/plasma_start.h"
#include "vuk/vuk.h"

namespace {

// The start state of the program: all phases 0, pacing on, a cleared grid.
void startState() {
    resetPlasmaToStart();
    VUK_ScreenClr();
}

uint8_t codeAt(int column, int row) {
    return VUK__Vdu[column + row * VUK_COLUMNS];
}
uint8_t colourAt(int column, int row) {
    return VUK__Colour[column + row * VUK_COLUMNS];
}

int bitsSet(uint8_t b) {
    int n = 0;
    for (; b != 0; b = static_cast<uint8_t>(b & (b - 1))) {
        ++n;
    }
    return n;
}

} // namespace

TEST(Qsine, GivesTheTableSineOverAFullPeriod) {
    const struct {
        uint8_t phase, value;
    } cases[] = {{0, 128},   {1, 131},   {16, 176}, {63, 255}, {64, 255}, {65, 255},
                 {127, 128}, {128, 127}, {191, 0},  {192, 0},  {255, 127}};
    for (const auto& c : cases) {
        EXPECT_EQ(qsine(c.phase), c.value) << "phase " << int(c.phase);
    }
    // The second half mirrors the first about 128, and the rising and falling
    // quarters are mirror images of each other.
    for (int x = 0; x < 128; ++x) {
        EXPECT_EQ(qsine(static_cast<uint8_t>(x + 128)), 255 - qsine(static_cast<uint8_t>(x))) << x;
    }
    for (int x = 0; x < 64; ++x) {
        EXPECT_EQ(qsine(static_cast<uint8_t>(127 - x)), qsine(static_cast<uint8_t>(x))) << x;
    }
}

TEST(Tables, GlyphsHaveTheirInkCountsAndTheTerminatingZero) {
    const int ink[16] = {0, 8, 16, 24, 32, 32, 48, 56, 64, 56, 48, 32, 24, 16, 8, 0};
    for (int g = 0; g < 16; ++g) {
        int n = 0;
        for (int row = 0; row < 8; ++row) {
            n += bitsSet(pPix[g * 8 + row]);
        }
        EXPECT_EQ(n, ink[g]) << "code " << 128 + g;
    }
    EXPECT_EQ(pPix[128], 0);
    // Rising shading mirrored: 135 and 137 differ, 130 and 141 are the same.
    EXPECT_EQ(std::memcmp(&pPix[2 * 8], &pPix[13 * 8], 8), 0);
    EXPECT_NE(std::memcmp(&pPix[7 * 8], &pPix[9 * 8], 8), 0);

    EXPECT_EQ(sintab[0], 128);
    EXPECT_EQ(sintab[10], 159);
    EXPECT_EQ(sintab[53], 251);
    EXPECT_EQ(sintab[54], 251);
    EXPECT_EQ(sintab[63], 255);
    for (int i = 1; i < 64; ++i) {
        EXPECT_GE(sintab[i], sintab[i - 1]) << i;
    }
}

TEST(Frame, FirstFrameFromTheStartState) {
    startState();
    app_Draw();
    EXPECT_EQ(px1start, 2);
    EXPECT_EQ(px2start, 2);
    EXPECT_EQ(py1start, 1);
    EXPECT_EQ(py2start, 254);
    // 134 + 134 wraps to 12.
    EXPECT_EQ(std::vector<int>(bufx, bufx + 4), (std::vector<int>{12, 21, 30, 39}));
    EXPECT_EQ(std::vector<int>(bufy, bufy + 4), (std::vector<int>{255, 2, 5, 8}));

    const struct {
        int column, row;
        uint8_t code, colour;
    } cells[] = {{0, 1, 135, 4}, {5, 10, 138, 7}, {127, 63, 142, 3}};
    for (const auto& c : cells) {
        EXPECT_EQ(codeAt(c.column, c.row), c.code) << c.column << "," << c.row;
        EXPECT_EQ(colourAt(c.column, c.row), c.colour) << c.column << "," << c.row;
    }
}

// The phase step follows tim: qsine(64) >> 6 is 3, qsine(192) >> 6 is 0.
TEST(Frame, ColumnWaveStepFollowsTheFramePhase) {
    const struct { uint8_t tim, step; } cases[] = {{0, 2}, {64, 3}, {128, 1}, {192, 0}};
    for (const auto& c : cases) {
        startState();
        tim = c.tim;
        app_Draw();
        EXPECT_EQ(px2start, c.step) << "tim " << int(c.tim);
        EXPECT_EQ(tim, c.tim) << "the loop, not the frame, advances tim";
    }
}

// Every cell of rows 1 to 63 holds one of the sixteen shading glyphs, in the
// seven colours; row 0 and the four spare bytes after the grid stay as they
// were, over many frames.
TEST(Frame, FillsRowsOneToSixtyThreeAndLeavesRowZero) {
    startState();
    VUK_PrintSI("FRAME/10SEC:", 487);
    VUK_PrintSI("  SYNC:", 1);
    VUK_PrintStr("  ");
    for (int i = VUK_COLUMNS * VUK_ROWS; i < VUK_VDU_SIZE; ++i) {
        VUK__Vdu[i] = 0xA5;
        VUK__Colour[i] = 0x5A;
    }
    std::vector<uint8_t> before(VUK__Vdu + VUK_COLUMNS, VUK__Vdu + VUK_COLUMNS * VUK_ROWS);
    bool seen[256] = {};
    int changed = 0;
    for (int frame = 0; frame < 300; ++frame) {
        app_Draw();
        ++tim;
        ASSERT_EQ(rowText(0), "FRAME/10SEC:487  SYNC:1") << "frame " << frame;
        for (int column = 0; column < 25; ++column) {
            ASSERT_EQ(colourAt(column, 0), 7) << column;
        }
        for (int r = 1; r < VUK_ROWS; ++r) {
            for (int i = 0; i < VUK_COLUMNS; ++i) {
                ASSERT_GE(codeAt(i, r), 128) << i << "," << r;
                ASSERT_LE(codeAt(i, r), 143) << i << "," << r;
                seen[colourAt(i, r)] = true;
            }
        }
        std::vector<uint8_t> now(VUK__Vdu + VUK_COLUMNS, VUK__Vdu + VUK_COLUMNS * VUK_ROWS);
        changed += now != before;
        before = now;
    }
    EXPECT_EQ(changed, 300) << "every frame moves the plasma";
    for (int colour = 0; colour < 256; ++colour) {
        EXPECT_EQ(seen[colour], colour >= 1 && colour <= 7) << "colour " << colour;
    }
    for (int i = VUK_COLUMNS * VUK_ROWS; i < VUK_VDU_SIZE; ++i) {
        EXPECT_EQ(VUK__Vdu[i], 0xA5) << i;
        EXPECT_EQ(VUK__Colour[i], 0x5A) << i;
    }
}

TEST(Report, DueOnlyAfterMoreThanTenSecondsAcrossTheClockWrap) {
    const struct {
        uint16_t now, start;
        uint8_t due;
    } cases[] = {
        {1000, 0, 0},    {1001, 0, 1},      {0, 0, 0},     {999, 0, 0},       {464, 65000, 0},
        {465, 65000, 1}, {65535, 64535, 0}, {0, 64535, 1}, {64999, 65000, 1}, // 65535 centiseconds
                                                                              // later: long overdue
    };
    for (const auto& c : cases) {
        EXPECT_EQ(app_ReportDue(c.now, c.start), c.due) << c.now << " - " << c.start;
    }
}

// The loop's decision driven by clock readings every 7 centiseconds across
// two wraps of the 16-bit clock: a report every 1001 to 1007 centiseconds,
// never a burst or a gap at the wrap.
TEST(Report, KeepsItsTenSecondBeatThroughTheClockWrap) {
    uint16_t clock = 60000;
    uint16_t start = clock;
    uint32_t elapsed = 0, sinceReport = 0;
    int reports = 0;
    while (elapsed < 2u * 65536u) {
        clock = static_cast<uint16_t>(clock + 7);
        elapsed += 7;
        sinceReport += 7;
        if (app_ReportDue(clock, start)) {
            ASSERT_GE(sinceReport, 1001u) << "at " << elapsed;
            ASSERT_LE(sinceReport, 1007u) << "at " << elapsed;
            start = clock;
            sinceReport = 0;
            ++reports;
        }
    }
    EXPECT_EQ(reports, static_cast<int>(2u * 65536u / 1001u));
}

TEST(Report, PrintsOnRowZeroInTheInkFromTheFirstCell) {
    const struct {
        uint16_t frames;
        uint8_t sync;
        const char* text;
    } cases[] = {
        {487, 1, "FRAME/10SEC:487  SYNC:1"},
        {0, 0, "FRAME/10SEC:0  SYNC:0"},
        {65535, 1, "FRAME/10SEC:65535  SYNC:1"},
        {10000, 0, "FRAME/10SEC:10000  SYNC:0"},
    };
    for (const auto& c : cases) {
        startState();
        VUK_cursorx = 40;
        VUK_cursory = 30;
        syncframe = c.sync;
        app_Report(c.frames);
        EXPECT_EQ(rowText(0), c.text);
        const int length = static_cast<int>(std::strlen(c.text));
        EXPECT_EQ(colourAt(length - 1, 0), 7);
        // The two trailing spaces are written too; the cursor stays behind
        // them on row 0.
        EXPECT_EQ(VUK_cursorx, length + 2);
        EXPECT_EQ(VUK_cursory, 0);
        EXPECT_EQ(rowText(30), "");
    }
}
