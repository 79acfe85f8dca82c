// The SDL2 build's cell screen and the portable text, number and random
// operations. Nothing here opens a window: the cell operations work on memory.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "vuk/vuk.h"

namespace {

// Characters of one row from a column on, as text.
std::string rowText(int row, int column, int length) {
    std::string s;
    for (int i = 0; i < length; ++i) {
        s += static_cast<char>(VUK__Vdu[column + row * VUK_COLUMNS + i]);
    }
    return s;
}

// The cell index that the cursor stands for, row after row: column 127 of row 63 gives 127 + 63 *
// 128 = 8191.
uint16_t cursorCell() {
    return static_cast<uint16_t>(VUK_cursorx + VUK_cursory * VUK_COLUMNS);
}

// Each test of this fixture starts from a cleared screen: spaces in colour 0, the cursor at the
// top left and ink 7. Tests that need another start, such as the state before any call, use plain
// TEST instead.
class Cells : public ::testing::Test {
  protected:
    void SetUp() override { VUK_ScreenClr(); }
};

} // namespace

// Declared first: each test runs in a fresh process under CTest, so this sees
// the state at program start.
TEST(CellsAtStart, BuffersZeroCursorHomeInkZeroAndUsableBeforeInitialise) {
    // ASSERT ends the test at the first wrong cell, where EXPECT would report thousands.
    for (int i = 0; i < VUK_VDU_SIZE; ++i) {
        ASSERT_EQ(VUK__Vdu[i], 0) << i;
        ASSERT_EQ(VUK__Colour[i], 0) << i;
    }
    EXPECT_EQ(VUK_cursorx, 0);
    EXPECT_EQ(VUK_cursory, 0);
    EXPECT_EQ(VUK_ink, 0);
    EXPECT_EQ(VUK_rndseed, 0);

    // A cell write brings its own colour and leaves the cursor alone, so the character printed
    // next still lands in cell 0.
    VUK_ScreenSet(300, 'Q', 6);
    EXPECT_EQ(VUK_ScreenGet(300), 'Q');
    EXPECT_EQ(VUK__Colour[300], 6);
    VUK_PrintChar('x');
    EXPECT_EQ(VUK_ScreenGet(0), 'x');
    EXPECT_EQ(VUK__Colour[0], 0); // ink 0 until VUK_Initialise or VUK_Ink
}

TEST_F(Cells, PrintIntHasNoLeadingZerosAndKeepsInnerOnes) {
    const struct {
        uint16_t n;
        const char* text;
    } cases[] = {{0, "0"}, {7, "7"}, {100, "100"}, {65535, "65535"}, {10203, "10203"}};
    for (const auto& c : cases) {
        VUK_ScreenClr();
        VUK_PrintInt(c.n);
        const int len = static_cast<int>(std::strlen(c.text));
        // One cell more than the number's length is read: the space that the clear left there
        // shows that nothing was printed after the last digit.
        EXPECT_EQ(rowText(0, 0, len + 1), std::string(c.text) + " ") << c.n;
        EXPECT_EQ(VUK_cursorx, len) << c.n;
    }
}

// The sign comes from the full 32-bit value, the digits from the low 16 bits of its magnitude. So
// 70000 prints 70000 - 65536 = 4464, and INT32_MIN, whose magnitude 2147483648 has 16 zero low
// bits, prints "-0".
TEST_F(Cells, PrintSignedIntSignsAndTruncatesToSixteenBits) {
    const struct {
        int32_t n;
        const char* text;
    } cases[] = {{-1, "-1"},         {-32768, "-32768"}, {65535, "65535"},  {70000, "4464"},
                 {-65535, "-65535"}, {0, "0"},           {-70000, "-4464"}, {INT32_MIN, "-0"}};
    for (const auto& c : cases) {
        VUK_ScreenClr();
        VUK_PrintSignedInt(c.n);
        const int len = static_cast<int>(std::strlen(c.text));
        EXPECT_EQ(rowText(0, 0, len + 1), std::string(c.text) + " ") << c.n;
    }
}

TEST_F(Cells, PrintSIPrintsTextThenNumberWithoutSeparator) {
    // An empty text prints nothing, so the number starts in column 0 and its one digit leaves the
    // cursor at 1.
    VUK_PrintSI("", 0);
    EXPECT_EQ(rowText(0, 0, 2), "0 ");
    EXPECT_EQ(VUK_cursorx, 1);

    VUK_ScreenClr();
    VUK_PrintSI("HI:", 305);
    EXPECT_EQ(rowText(0, 0, 7), "HI:305 ");
}

TEST_F(Cells, NewlineInStringStartsNextRow) {
    // Starting at column 5 shows that the newline goes to column 0 of the next row and not
    // straight down: B lands at 0 and leaves the cursor at 1.
    VUK_cursorx = 5;
    VUK_cursory = 2;
    VUK_PrintStr("A\nB");
    EXPECT_EQ(VUK_ScreenGetXY(5, 2), 'A');
    EXPECT_EQ(VUK_ScreenGetXY(0, 3), 'B');
    EXPECT_EQ(VUK_cursorx, 1);
    EXPECT_EQ(VUK_cursory, 3);
    // The carriage return sent after the newline changes nothing here.
    EXPECT_EQ(VUK_ScreenGetXY(6, 2), ' ');
}

// The table covers the row end on the first, a middle and the last two rows, then newline on and
// above the last row. From row 63 both a wrap and a newline lead back to column 0 of row 63. The
// last case shows that 255 counts as a printing character and that column 126 moves on to 127
// without a wrap.
TEST_F(Cells, PrintingWrapsAtTheRowEndAndNeverScrolls) {
    const struct {
        uint8_t column, row, character;
        uint8_t wantColumn, wantRow;
    } cases[] = {
        {127, 0, 'x', 0, 1}, {127, 10, 'x', 0, 11}, {127, 62, 'x', 0, 63}, {127, 63, 'x', 0, 63},
        {40, 63, 10, 0, 63}, {3, 7, 10, 0, 8},      {126, 5, 255, 127, 5},
    };
    for (const auto& c : cases) {
        VUK_ScreenClr();
        VUK_cursorx = c.column;
        VUK_cursory = c.row;
        VUK_PrintChar(c.character);
        EXPECT_EQ(VUK_cursorx, c.wantColumn) << int(c.column) << "," << int(c.row);
        EXPECT_EQ(VUK_cursory, c.wantRow) << int(c.column) << "," << int(c.row);
        // A newline moves the cursor but writes no character, so there is no cell to compare.
        if (c.character != 10) {
            EXPECT_EQ(VUK_ScreenGetXY(c.column, c.row), c.character);
        }
    }

    // On the last row the next character overwrites the row's first cell.
    VUK_ScreenClr();
    // The 'o' in colour 3 is there to be overwritten, and it also serves as a marker: if the
    // screen scrolled, it would move up to row 62, which the last check expects to be blank.
    VUK_ScreenSetXY(0, 63, 'o', 3);
    VUK_cursorx = 127;
    VUK_cursory = 63;
    VUK_Ink(2);
    VUK_PrintStr("yz");
    EXPECT_EQ(VUK_ScreenGetXY(127, 63), 'y');
    EXPECT_EQ(VUK_ScreenGetXY(0, 63), 'z');
    // The colour is replaced along with the character: the 3 set above becomes the current ink, 2.
    EXPECT_EQ(VUK__Colour[63 * 128], 2);
    EXPECT_EQ(VUK_ScreenGetXY(0, 62), ' ');
}

TEST_F(Cells, ControlCharactersOtherThanNewlineDoNothing) {
    VUK_cursorx = 9;
    VUK_cursory = 4;
    for (int c = 0; c < 32; ++c) {
        if (c == 10) {
            continue;
        }
        VUK_PrintChar(static_cast<uint8_t>(c));
        ASSERT_EQ(VUK_cursorx, 9) << c;
        ASSERT_EQ(VUK_cursory, 4) << c;
    }
    // The whole buffer is searched, since a control code could leave the cursor in place and still
    // write somewhere.
    for (int i = 0; i < VUK_VDU_SIZE; ++i) {
        ASSERT_EQ(VUK__Vdu[i], 32) << i;
    }
    VUK_PrintChar(255);
    EXPECT_EQ(VUK_ScreenGetXY(9, 4), 255);
    EXPECT_EQ(VUK_cursorx, 10);
}

TEST_F(Cells, ScreenClrCoversSpareBytesAndResetsCursorAndInk) {
    // Fills every byte, those behind the visible grid too, so that a clear which stopped at the
    // grid's end would leave an 'x' to be found.
    for (int i = 0; i < VUK_VDU_SIZE; ++i) {
        VUK__Vdu[i] = 'x';
        VUK__Colour[i] = 5;
    }
    VUK_Ink(3);
    VUK_cursorx = 70;
    VUK_cursory = 30;
    VUK_ScreenClr();
    for (uint16_t i = 0; i < VUK_VDU_SIZE; ++i) {
        ASSERT_EQ(VUK_ScreenGet(i), 32) << i;
        ASSERT_EQ(VUK__Colour[i], 0) << i;
    }
    // The clear sets the cells' colour to 0 but the ink to 7, so text printed afterwards does not
    // take the colour of the cleared cells.
    EXPECT_EQ(VUK_ink, 7);
    EXPECT_EQ(VUK_cursorx, 0);
    EXPECT_EQ(VUK_cursory, 0);
}

// One is subtracted from each argument in 8 bits, so 1 becomes 0 and 128 becomes 127, while 0
// wraps round to 255.
TEST_F(Cells, GotoXYIsOneBasedInEightBits) {
    const struct {
        uint8_t column, row;
        uint8_t wantX, wantY;
    } cases[] = {{1, 1, 0, 0}, {128, 64, 127, 63}, {6, 3, 5, 2}, {0, 0, 255, 255}};
    for (const auto& c : cases) {
        VUK_GotoXY(c.column, c.row);
        EXPECT_EQ(VUK_cursorx, c.wantX);
        EXPECT_EQ(VUK_cursory, c.wantY);
    }
    // The last case above left the cursor at 255, 255, outside the grid, so it is set afresh
    // before its cell index is used.
    VUK_GotoXY(1, 1);
    EXPECT_EQ(cursorCell(), 0);
    VUK_GotoXY(128, 64);
    EXPECT_EQ(cursorCell(), 8191);
    VUK_PrintChar('#');
    EXPECT_EQ(VUK_ScreenGet(8191), '#');
}

TEST_F(Cells, CellFormsAddressTheSameCells) {
    // Cell 127 is the last of row 0. The second character goes to the next index, 128, which is
    // column 0 of row 1.
    VUK_ScreenSet2(127, 'a', 'b', 4);
    EXPECT_EQ(VUK_ScreenGet(127), 'a');
    EXPECT_EQ(VUK_ScreenGetXY(0, 1), 'b');
    EXPECT_EQ(VUK__Colour[127], 4);
    EXPECT_EQ(VUK__Colour[128], 4);

    VUK_ScreenSetXY(130, 0, 'c', 1); // no wrap within a row: cell 2 of row 1
    EXPECT_EQ(VUK_ScreenGet(130), 'c');
    EXPECT_EQ(VUK_ScreenGetXY(2, 1), 'c');

    VUK_ScreenSetXY2(10, 63, 'd', 'e', 6);
    // The cell index is column + row * 128, here 10 + 63 * 128 = 8074, with the second character
    // in 8075.
    EXPECT_EQ(VUK_ScreenGet(63 * 128 + 10), 'd');
    EXPECT_EQ(VUK_ScreenGet(63 * 128 + 11), 'e');
    EXPECT_EQ(VUK__Colour[63 * 128 + 11], 6);

    // The grid's 128 * 64 cells end at index 8191, so 8195 is the fourth byte after it.
    VUK_ScreenSet(8195, 'z', 2); // a spare byte behind the grid
    EXPECT_EQ(VUK_ScreenGet(8195), 'z');
}

TEST_F(Cells, CellOperationsLeaveCursorAndInkAlone) {
    VUK_Ink(3);
    // One-based 11, 21 is the cursor position 10, 20 that the checks below expect to find
    // unchanged.
    VUK_GotoXY(11, 21);
    VUK_ScreenSet(5, 'k', 6);
    VUK_ScreenSetXY(1, 1, 'k', 5);
    VUK_ScreenSet2(7, 'k', 'k', 4);
    VUK_ScreenSetXY2(2, 2, 'k', 'k', 2);
    EXPECT_EQ(VUK_ink, 3);
    EXPECT_EQ(VUK_cursorx, 10);
    EXPECT_EQ(VUK_cursory, 20);
    VUK_PrintChar('p');
    EXPECT_EQ(VUK__Colour[10 + 20 * 128], 3); // the ink, not the last cell colour
}

TEST(CellsRand, SequenceFromSeedZeroAndFullPeriod) {
    VUK_rndseed = 0;
    // The numbers depend on the seed alone, so a changed generator fails here even if it still has
    // a full period.
    const uint16_t first[] = {1227, 65505, 44611, 54504};
    for (uint16_t want : first) {
        EXPECT_EQ(VUK_Rand(), want);
    }
    VUK_rndseed = 0;
    uint32_t steps = 0;
    // The seed is 0 before the first step, so the test must come after the call or the loop would
    // end at once. The limit of 70000 ends it when the seed never returns to 0.
    do {
        VUK_Rand();
        ++steps;
    } while (VUK_rndseed != 0 && steps < 70000);
    EXPECT_EQ(steps, 65536u);
}

TEST(CellsStubs, OperationsThatDoNothing) {
    // This test has no fixture, so it clears the screen itself. The blank cells and ink 7 checked
    // below are what this call leaves, and the calls in between must not change them.
    VUK_ScreenClr();
    VUK_ScreenBackground(4, 1);
    VUK_DrawPoint();
    VUK_ScreenSetUDG();
    EXPECT_EQ(VUK_ScreenMode(), 1);
    EXPECT_EQ(VUK_ink, 7);
    for (int i = 0; i < VUK_VDU_SIZE; ++i) {
        ASSERT_EQ(VUK__Vdu[i], 32);
    }
}
