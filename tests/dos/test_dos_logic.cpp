// The DOS build's operations over the PC model: what reaches the platform
// (the call log) and what the program sees.
#include <gtest/gtest.h>

#include <csetjmp>
#include <string>
#include <vector>

#include "tests/common/program_start.h"
#include "vuk/dos/dos.h"
#include "vuk/dos/model/pcmodel.h"
#include "vuk/vuk.h"

namespace {

using Log = std::vector<std::string>;

// Every test starts from a program's start: model at power-on, the
// build's state all 0. A test of many cases resets before each.
class DosLogic : public ::testing::Test {
  protected:
    void SetUp() override { reset(); }
    static void reset() { resetToProgramStart(); }
};

// Counts through VUK_ScreenGet, so it sees the shadow and not the model's screen, over all
// VUK_VDU_SIZE bytes and not just the 1000 visible cells.
size_t CellsHolding(uint8_t character) {
    size_t count = 0;
    for (uint16_t i = 0; i < VUK_VDU_SIZE; ++i) {
        count += VUK_ScreenGet(i) == character ? 1 : 0;
    }
    return count;
}

// Counts the logged reads of the tick word. rfind with position 0 can match only at the start of
// the line, which makes it a prefix test.
size_t Peeks() {
    size_t count = 0;
    for (const std::string& line : pcm_Log()) {
        count += line.rfind("peek 0040:006c", 0) == 0 ? 1 : 0;
    }
    return count;
}

} // namespace

TEST_F(DosLogic, InitialiseSetsModeInkAndBackgroundAndLeavesTheShadow) {
    VUK__Vdu[1003] = 9; // whatever is there stays
    EXPECT_EQ(VUK_Initialise(0, 0), 0);
    EXPECT_EQ(VUK_ink, 15);
    // Every byte but the 9 still reads 0, so the mode set did not fill the shadow with spaces.
    EXPECT_EQ(CellsHolding(0), 1003u);
    EXPECT_EQ(VUK__Vdu[1003], 9);
    EXPECT_EQ(pcm_Log(), (Log{"int 10 ax=0013 bx=0000 cx=0000 dx=0000",
                              "int 10 ax=0b00 bx=0000 cx=0000 dx=0000"}));
    EXPECT_EQ(pcm_screen.mode, 0x13);
}

TEST_F(DosLogic, ScreenClrSetsModeOneAndFillsTheWholeShadowWithSpaces) {
    VUK_Initialise(0, 0);
    VUK_Ink(9);
    VUK_ScreenSet(5, 'x', 4);
    // Moves the cursor away from the corner, so that finding it at 0, 0 below shows that the mode
    // set homed it.
    VUK_GotoXY(10, 10);
    pcm_ClearLog();
    VUK_ScreenClr();
    EXPECT_EQ(CellsHolding(32), static_cast<size_t>(VUK_VDU_SIZE)); // spare bytes too
    // The ink is the 4 that VUK_ScreenSet took over from its cell, not the 9 set earlier; clearing
    // does not reset it.
    EXPECT_EQ(VUK_ink, 4);
    EXPECT_EQ(pcm_Log(), (Log{"int 10 ax=0001 bx=0000 cx=0000 dx=0000"}));
    EXPECT_EQ(pcm_screen.mode, 0x01);
    EXPECT_EQ(pcm_screen.cursorx, 0);
    EXPECT_EQ(pcm_screen.cursory, 0);
}

TEST_F(DosLogic, PrintedTextStaysOutOfTheShadow) {
    VUK_ScreenClr();
    VUK_ScreenSet(0, 'A', 2);
    VUK_ScreenSet(1, 'B', 2);
    // VUK_ScreenSet left the cursor on cell 1, so it has to go back for the text to overwrite both
    // A and B on the screen.
    VUK_GotoXY(1, 1);
    VUK_PrintStr("xyz\n");
    VUK_PrintSI("n=", 40960);
    EXPECT_EQ(VUK_ScreenGet(0), 'A');
    EXPECT_EQ(VUK_ScreenGet(1), 'B');
    EXPECT_EQ(VUK_ScreenGet(2), ' ');
    EXPECT_EQ(VUK_ScreenGet(40), ' ');
    EXPECT_EQ(pcm_ScreenRow(0).substr(0, 4), "xyz ");
    // The model's line feed keeps the column, so text at column 0 shows that a newline also
    // returns the carriage. 40960 does not fit a signed 16-bit number and must still print as
    // positive.
    EXPECT_EQ(pcm_ScreenRow(1).substr(0, 8), "n=40960 ");
}

TEST_F(DosLogic, ScreenSetMovesTheCursorOntoTheCellAndTakesItsColourAsTheInk) {
    struct Case {
        uint16_t index;
        const char* cursor;
        uint8_t column, row;
        uint8_t printedRow; // the last cell's teletype scrolls the screen
    };
    // The index splits into row and column by 40, and DX holds the row in its high byte: 999 is 24
    // * 40 + 39, row 18h and column 27h, while 79 is the last cell of row 1.
    const Case cases[] = {
        {999, "int 10 ax=0200 bx=0000 cx=0000 dx=1827", 39, 24, 23},
        {40, "int 10 ax=0200 bx=0000 cx=0000 dx=0100", 0, 1, 1},
        {0, "int 10 ax=0200 bx=0000 cx=0000 dx=0000", 0, 0, 0},
        {79, "int 10 ax=0200 bx=0000 cx=0000 dx=0127", 39, 1, 1},
    };
    for (const Case& c : cases) {
        reset();
        VUK_ScreenClr();
        // An ink other than the 2 of the cell, so that the check on VUK_ink can only pass if
        // VUK_ScreenSet changed it.
        VUK_Ink(14);
        pcm_ClearLog();
        VUK_ScreenSet(c.index, 42, 2);
        // AX 092a is service 09h with character 2Ah, which is 42; BL is the colour and CX asks for
        // one copy. That service leaves the cursor alone, so the cell can still be overprinted.
        EXPECT_EQ(pcm_Log(), (Log{c.cursor, "int 10 ax=092a bx=0002 cx=0001 dx=0000"})) << c.index;
        EXPECT_EQ(VUK_ink, 2);
        EXPECT_EQ(pcm_CharAt(c.column, c.row), 42) << c.index;
        EXPECT_EQ(pcm_AttrAt(c.column, c.row), 2) << c.index;
        EXPECT_EQ(pcm_screen.cursorx, c.column) << c.index;
        EXPECT_EQ(pcm_screen.cursory, c.row) << c.index;

        // The next character printed lands on that cell, in that colour;
        // the shadow keeps the character of VUK_ScreenSet.
        pcm_ClearLog();
        VUK_PrintChar('o');
        EXPECT_EQ(pcm_Log(), (Log{"int 10 ax=0e6f bx=0002 cx=0000 dx=0000"}));
        EXPECT_EQ(pcm_CharAt(c.column, c.printedRow), 'o') << c.index;
        EXPECT_EQ(VUK_ScreenGet(c.index), 42) << c.index;
    }
}

TEST_F(DosLogic, GotoXYIsOneBased) {
    VUK_GotoXY(1, 1);
    VUK_GotoXY(40, 25);
    VUK_GotoXY(7, 3);
    // Both coordinates lose one and the row goes into the high byte: column 7, row 3 gives 0206.
    EXPECT_EQ(pcm_Log(), (Log{"int 10 ax=0200 bx=0000 cx=0000 dx=0000",
                              "int 10 ax=0200 bx=0000 cx=0000 dx=1827",
                              "int 10 ax=0200 bx=0000 cx=0000 dx=0206"}));
}

TEST_F(DosLogic, BackgroundHandsTheColourToTheBios) {
    // The second argument, 77, turns up nowhere in the logged registers.
    VUK_ScreenBackground(5, 77);
    EXPECT_EQ(pcm_Log(), (Log{"int 10 ax=0b00 bx=0005 cx=0000 dx=0000"}));
    EXPECT_EQ(pcm_screen.background, 5);
}

TEST_F(DosLogic, SoundProgramsChannelTwoAndOpensTheGate) {
    struct Case {
        int16_t frequency;
        uint16_t divisor;
    };
    // Each divisor is 1331000 / frequency rounded down: 1331000 / 508 is 2620.07, giving 2620, and
    // 32767 gives 40.
    const Case cases[] = {{50, 26620}, {1000, 1331}, {508, 2620}, {100, 13310}, {32767, 40}};
    for (const Case& c : cases) {
        pcm_Reset();
        // Bits outside the two gate bits are set beforehand and must survive: 30h becomes 33h.
        pcm_SetPort61(0x30);
        VUK_Sound(c.frequency, 1234);
        char low[16], high[16];
        // The low byte must go out first, as the channel latches low then high: 1331 is 0533h,
        // sent as 33 and then 05.
        std::snprintf(low, sizeof low, "out 42 %02x", c.divisor & 0xFF);
        std::snprintf(high, sizeof high, "out 42 %02x", c.divisor >> 8);
        EXPECT_EQ(pcm_Log(), (Log{"out 43 b6", low, high, "in 61 -> 30", "out 61 33"}))
            << c.frequency;
        EXPECT_EQ(pcm_SpeakerDivisor(), c.divisor) << c.frequency;
        EXPECT_TRUE(pcm_SpeakerSounding()) << c.frequency;
    }
}

TEST_F(DosLogic, SoundBelowFiftyTouchesNoPortAndKeepsTheToneSounding) {
    // A tone has to be sounding first, or the loop could not tell "left alone" from "switched
    // off".
    VUK_Sound(1000, 0);
    for (int16_t frequency : {49, 0, -5, -32768}) {
        pcm_ClearLog();
        VUK_Sound(frequency, 0);
        EXPECT_TRUE(pcm_Log().empty()) << frequency;
        EXPECT_EQ(pcm_SpeakerDivisor(), 1331) << frequency;
        EXPECT_TRUE(pcm_SpeakerSounding()) << frequency;
    }
}

TEST_F(DosLogic, SoundOffClearsOnlyTheGateBits) {
    pcm_SetPort61(0xB3);
    VUK_SoundOff(99);
    EXPECT_EQ(pcm_Log(), (Log{"in 61 -> b3", "out 61 b0"}));
    EXPECT_FALSE(pcm_SpeakerSounding());
    pcm_SetPort61(0x4C);
    VUK_SoundOff(0);
    EXPECT_EQ(pcm_speaker.port61, 0x4C);
    VUK_SoundInit();
    // Two calls of VUK_SoundOff make one read and one write each; VUK_SoundInit adds nothing.
    EXPECT_EQ(pcm_Log().size(), 4u); // nothing more
}

TEST_F(DosLogic, ClockIsTheLowWordOfTheTickCount) {
    pcm_SetTick(0xFFFF);
    EXPECT_EQ(VUK_Clock(), 65535u);
    // The first read moved the tick on from FFFFh, and the wrap is not carried into the upper half
    // of the 32-bit result.
    EXPECT_EQ(VUK_Clock(), 0u);
    EXPECT_EQ(pcm_Log(), (Log{"peek 0040:006c -> ffff", "peek 0040:006c -> 0000"}));
}

// With the model's tick advancing by one on every read, the last tick read
// minus the first is the number of ticks the sleep waited.
TEST_F(DosLogic, SleepWaitsNOverEighteenWholeTicks) {
    struct Case {
        int16_t n;
        size_t ticks; // 0: no read of the clock at all
    };
    // The ticks are n / 18 with the remainder dropped: 35 gives 1, 36 gives 2 and 32767 gives
    // 1820. Anything below 18 waits for nothing.
    const Case cases[] = {{17, 0}, {-100, 0}, {0, 0},  {-17, 0},   {-18, 0},  {18, 1},
                          {35, 1}, {36, 2},   {20, 1}, {1000, 55}, {360, 20}, {32767, 1820}};
    for (const Case& c : cases) {
        pcm_Reset();
        pcm_SetTick(100);
        VUK_Sleep(c.n);
        // One read takes the starting tick and one more follows for each tick waited: 36 makes 3
        // reads and leaves the tick at 103.
        EXPECT_EQ(Peeks(), c.ticks == 0 ? 0 : c.ticks + 1) << c.n;
        EXPECT_EQ(pcm_Tick(), c.ticks == 0 ? 100 : 100 + c.ticks + 1) << c.n;
    }
}

TEST_F(DosLogic, SleepEndsOnTimeAcrossTheClocksWrap) {
    pcm_SetTick(65530);
    // 360 / 18 is 20 ticks, so the end lies at 65530 + 20 - 65536 = 14, the 000e of the last read.
    VUK_Sleep(360);
    ASSERT_FALSE(pcm_Log().empty());
    EXPECT_EQ(pcm_Log().front(), "peek 0040:006c -> fffa");
    EXPECT_EQ(pcm_Log().back(), "peek 0040:006c -> 000e");
    EXPECT_EQ(Peeks(), 21u);
}

TEST_F(DosLogic, SleepEndsAtOnceWhenTheCountJumpsBack) {
    static const uint16_t ticks[] = {5000, 5001, 3};
    static size_t next;
    next = 0;
    // The source stays on the last entry once it is reached, so further reads repeat 3 instead of
    // running past the array.
    pcm_hooks.tickSource = [](void*) { return ticks[next < 2 ? next++ : 2]; };
    pcm_hooks.tickUser = nullptr;
    // The wait is 10 ticks. In 16 bits 3 - 5000 is 60539, far more than 10, so the third read ends
    // it.
    VUK_Sleep(18 * 10);
    EXPECT_EQ(Peeks(), 3u);
}

TEST_F(DosLogic, GetKeyWithNothingWaitingReturnsZeroAndKeepsTheLastKey) {
    VUK__LastKey = 55;
    EXPECT_EQ(VUK_GetKey(), 0);
    EXPECT_EQ(VUK__LastKey, 55);
    EXPECT_EQ(pcm_Log(), (Log{"int 21 ax=0b00 bx=0000 cx=0000 dx=0000 -> ax=0b00"}));
}

TEST_F(DosLogic, GetKeyReturnsOneByteAtATimeInTypingOrder) {
    pcm_TypeKeys("d");
    pcm_TypeExtended(0x4B); // left arrow: 0, then 4Bh
    pcm_TypeKeys("Q");
    const uint8_t expected[] = {'d', 0, 0x4B, 'Q', 0};
    // The 0 that opens a two-byte key is a byte read and becomes the last key; the 0 for an empty
    // queue is not, so Q stays.
    const uint8_t lastKey[] = {'d', 0, 0x4B, 'Q', 'Q'};
    for (size_t i = 0; i < sizeof expected; ++i) {
        EXPECT_EQ(VUK_GetKey(), expected[i]) << i;
        EXPECT_EQ(VUK__LastKey, lastKey[i]) << i;
    }
    EXPECT_EQ(pcm_Log()[0], "int 21 ax=0b00 bx=0000 cx=0000 dx=0000 -> ax=0bff");
    EXPECT_EQ(pcm_Log()[1], "int 21 ax=0800 bx=0000 cx=0000 dx=0000 -> ax=0864");
    // Four bytes at a status call and a read each, plus the lone status call that found nothing.
    EXPECT_EQ(pcm_Log().size(), 9u);
}

TEST_F(DosLogic, UpdateDisplayClearsTheLastKeyWhenItIsReleased) {
    struct Case {
        uint8_t port60;
        uint8_t lastKey;
        uint8_t after;
    };
    // A release is the scan code with bit 7 set, and only the low six bits pick the table entry:
    // C8h gives 08h. Letters match in either case.
    const Case cases[] = {
        {0x9E, 97, 0},  // A released, last key a
        {0x9E, 65, 0},  // A released, last key A
        {0xB9, 32, 32}, // Space released: the table holds 0 for it
        {0x1E, 97, 97}, // A pressed
        {0x9F, 97, 97}, // S released, last key a
        {0x81, 27, 0},  // Esc released
        {0x9C, 13, 0},  // Enter released
        {0xC8, 55, 0},  // 48h (up) released: looked up at 08h, the 7
        {0xB9, 0, 0},   // a 0 entry matches a last key of 0 only
        {0x80, 0, 0},   // scan code 0 released
    };
    for (const Case& c : cases) {
        pcm_Reset();
        pcm_SetPort60(c.port60);
        VUK__LastKey = c.lastKey;
        VUK_UpdateDisplay();
        EXPECT_EQ(VUK__LastKey, c.after) << std::hex << int(c.port60) << " " << int(c.lastKey);
        VUK_UpdateDisplay(); // twice after one release: the same result
        EXPECT_EQ(VUK__LastKey, c.after);
        EXPECT_EQ(pcm_Log().size(), 2u);
        EXPECT_EQ(pcm_Log()[0].substr(0, 9), "in 60 -> ");
        EXPECT_EQ(pcm_KeysWaiting(), 0u);
    }
}

// The table built independently from the keyboard's rows of keys.
TEST_F(DosLogic, ScanToKeyTableInFull) {
    uint8_t expected[64] = {};
    auto place = [&](uint8_t first, const char* keys) {
        for (const char* p = keys; *p != 0; ++p) {
            expected[first++] = static_cast<uint8_t>(*p);
        }
    };
    // The literal is split because a hex escape takes in all hex digits that follow it, so the 1
    // to 0 keys would be read as part of \x1b.
    place(0x01, "\x1b"
                "1234567890-=\b\t");
    place(0x10, "QWERTYUIOP[]\r");
    place(0x1E, "ASDFGHJKL;'`");
    place(0x2B, "\\ZXCVBNM,./");
    expected[0x1D] = 130; // Ctrl
    expected[0x2A] = 129; // left Shift
    expected[0x36] = 129; // right Shift
    expected[0x38] = 132; // Alt
    expected[0x3A] = 136; // Caps Lock
    // Codes placed nowhere above, such as 0, 37h and 39h, must hold 0 in the table too.
    for (int i = 0; i < 64; ++i) {
        EXPECT_EQ(VUK__ScanToKey[i], expected[i]) << "scan code " << std::hex << i;
    }
}

TEST_F(DosLogic, ExitEndsTheProgramWithItsStatus) {
    static std::jmp_buf jump;
    static uint8_t seen;
    // The hook leaves by longjmp, so dos_Exit never gets control back. A lambda without captures
    // is needed for the function pointer, hence the static variables.
    pcm_hooks.exit = [](uint8_t status, void*) {
        seen = status;
        std::longjmp(jump, 1);
    };
    pcm_hooks.exitUser = nullptr;
    if (setjmp(jump) == 0) {
        dos_Exit(42);
    }
    EXPECT_EQ(seen, 42);
    EXPECT_TRUE(pcm_Exited());
    // 2Ah is the status 42. The line is in the log although the hook never returned, so the call
    // is logged before the hook runs.
    EXPECT_EQ(pcm_Log(), (Log{"int 21 ax=4c2a bx=0000 cx=0000 dx=0000 -> ax=4c2a"}));
}
