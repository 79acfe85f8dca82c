// Every public operation of the SDL2 build with arguments inside, at and past
// its limits, then a seeded mix of random calls, on a headless window. Under
// AddressSanitizer and UndefinedBehaviorSanitizer a read or write outside
// VUK's buffers ends the test; without them the reference below still
// catches a dropped write that landed, or a result that changed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "fuzz_table.h"
#include "vuk/sdl/sdltxt.h"
#include "vuk/sdl/vuksdl_int.h"
#include "vuk/vuk.h"

namespace {

// What the cell screen, the random seed and the font's bitmap must hold: the
// rules of the cell operations, with writes at or past VUK_VDU_SIZE dropped
// and reads there giving 0, and glyphs kept within the bitmap.
struct Reference {
    // sizeof on these arrays sets how much refTake copies and checkState compares, so they must
    // stay true arrays as large as VUK's own; a pointer here would cut the comparison to a few
    // bytes.
    uint8_t vdu[VUK_VDU_SIZE];
    uint8_t colour[VUK_VDU_SIZE];
    uint8_t cursorx, cursory, ink;
    uint16_t seed;
    uint8_t bitmap[sizeof pDefaultFont];
    int32_t numChars;
} ref;

// The index is 32 bits wide so that a pair written at 65535 can pass 65536 for its second cell and
// have it dropped. In 16 bits that would become 0 and land in the first cell.
void refSet(uint32_t index, uint8_t character, uint8_t colour) {
    if (index < VUK_VDU_SIZE) {
        ref.vdu[index] = character;
        ref.colour[index] = colour;
    }
}

uint8_t refGet(uint32_t index) {
    return index < VUK_VDU_SIZE ? ref.vdu[index] : 0;
}

// The column is not checked against the row's width: column VUK_COLUMNS of row 0 gives the same
// index as column 0 of row 1. Only the finished index is tested, in refSet and refGet.
uint16_t refIndex(uint8_t column, uint8_t row) {
    return static_cast<uint16_t>(column + row * VUK_COLUMNS);
}

// Clearing also resets the cursor and the ink. The cells' colours become 0, not the ink's 7.
void refClear() {
    ref.ink = 7;
    ref.cursorx = 0;
    ref.cursory = 0;
    std::memset(ref.vdu, 32, sizeof ref.vdu);
    std::memset(ref.colour, 0, sizeof ref.colour);
}

// On the last row the cursor goes back to column 0 and stays on that row; nothing scrolls. A row
// already past the last one is left as it is.
void refNextRow() {
    ref.cursorx = 0;
    if (ref.cursory < VUK_ROWS - 1) {
        ++ref.cursory;
    }
}

// The cursor moves even when refSet drops the character. It is a byte, so from column 255 it steps
// to 0, which is below VUK_COLUMNS, and the row does not change. Codes under 32 other than 10
// neither print nor move.
void refPrintChar(uint8_t c) {
    if (c >= 32) {
        refSet(refIndex(ref.cursorx, ref.cursory), c, ref.ink);
        if (++ref.cursorx >= VUK_COLUMNS) {
            refNextRow();
        }
    } else if (c == 10) {
        refNextRow();
    }
}

void refPrintStr(const std::string& text) {
    for (char c : text) {
        refPrintChar(static_cast<uint8_t>(c)); // the 13 after a 10 does nothing
    }
}

void refPrintInt(uint16_t n) {
    refPrintStr(std::to_string(n));
}

// The seed keeps the plain 16-bit step, and only the result has the high byte folded into the low
// one. From seed 0 the new seed is 1231 (0x04CF) and the result is 0x04CF ^ 0x04 = 0x04CB, or
// 1227.
uint16_t refRand() {
    ref.seed = static_cast<uint16_t>(ref.seed * 4737 + 1231);
    return static_cast<uint16_t>(ref.seed ^ (ref.seed >> 8));
}

// Glyph rows as they would be copied: the bitmap's 2048 bytes, 256 glyphs.
void refUdg(const uint8_t* rows, uint16_t firstCode, uint16_t size) {
    // Only whole glyphs count, though the odd bytes are still copied below: a size of 129 adds 16
    // glyphs but copies 129 bytes. The count grows on every call, even for codes already defined,
    // until it reaches 256.
    const int32_t glyphs = ref.numChars + size / 8;
    ref.numChars = glyphs < 256 ? glyphs : 256;
    // The offset is kept to 16 bits. Code 31 gives -8, which becomes 65528 and lies past the
    // bitmap, so nothing is copied; code 8224 gives 65536, which becomes 0 and overwrites the
    // first glyph.
    const uint16_t start = static_cast<uint16_t>((firstCode - 32) * 8);
    // The sum start + i is worked out in 32 bits, so rows that begin past the bitmap cannot wrap
    // round to its start, however large the size.
    for (uint32_t i = 0; i < size && start + i < sizeof ref.bitmap; ++i) {
        ref.bitmap[start + i] = rows[i];
    }
    // The screen is cleared even when the size is 0 or no row fell inside the bitmap.
    refClear();
}

// Copies VUK's present state as the starting point. After this the reference changes only by its
// own rules, so calling it again between operations would hide the very differences checkState
// looks for.
void refTake() {
    std::memcpy(ref.vdu, VUK__Vdu, sizeof ref.vdu);
    std::memcpy(ref.colour, VUK__Colour, sizeof ref.colour);
    ref.cursorx = VUK_cursorx;
    ref.cursory = VUK_cursory;
    ref.ink = VUK_ink;
    ref.seed = VUK_rndseed;
    std::memcpy(ref.bitmap, pDefaultFont, sizeof ref.bitmap);
    ref.numChars = VUK__sdltxt_font.numChars;
}

// Gives the index of the first differing byte, or -1 when the buffers agree, so a damaged buffer
// is reported as one failure that says where instead of one for each byte.
int firstDifference(const uint8_t* a, const uint8_t* b, size_t n) {
    for (size_t i = 0; i < n; ++i) {
        if (a[i] != b[i]) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Compares the whole state, not just what the last operation should have touched, so a stray write
// shows up too. The texture is only checked to exist; its pixels are not compared.
void checkState() {
    EXPECT_EQ(firstDifference(VUK__Vdu, ref.vdu, sizeof ref.vdu), -1) << "first character";
    EXPECT_EQ(firstDifference(VUK__Colour, ref.colour, sizeof ref.colour), -1) << "first colour";
    EXPECT_EQ(VUK_cursorx, ref.cursorx);
    EXPECT_EQ(VUK_cursory, ref.cursory);
    EXPECT_EQ(VUK_ink, ref.ink);
    EXPECT_EQ(VUK_rndseed, ref.seed);
    EXPECT_EQ(firstDifference(pDefaultFont, ref.bitmap, sizeof ref.bitmap), -1) << "glyph byte";
    EXPECT_EQ(VUK__sdltxt_font.numChars, ref.numChars);
    EXPECT_NE(VUK__sdltxt_font.pTexture, nullptr);
}

// Glyph rows for the UDGs: as many as the largest size.
const uint8_t* glyphRows() {
    static uint8_t rows[65535];
    // A static initialiser runs once, so the rows are filled on the first call and stay the same
    // for both VUK and the reference.
    static const bool filled = [] {
        for (size_t i = 0; i < sizeof rows; ++i) {
            // As 37 is odd, any 256 bytes in a row are all different, so a copy that is off by a
            // few bytes cannot match. The first values are 11, 48 and 85.
            rows[i] = static_cast<uint8_t>(i * 37 + 11);
        }
        return true;
    }();
    (void)filled;
    return rows;
}

const FuzzKind kIndex = {{0, 1, 8191, 8192, 8195, 8196, 8197, 32895, 65534, 65535}, 0, 65535};
const FuzzKind kColumn = {{0, 1, 127, 128, 129, 255}, 0, 255};
const FuzzKind kRow = {{0, 1, 63, 64, 65, 255}, 0, 255};
const FuzzKind kChar = {{0, 10, 13, 31, 32, 127, 128, 255}, 0, 255};
const FuzzKind kColour = {{0, 7, 15, 16, 17, 128, 255}, 0, 255};
const FuzzKind kU16 = {{0, 1, 9, 10, 65535}, 0, 65535};
const FuzzKind kI16 = {{-32768, -1, 0, 49, 50, 32767}, -32768, 32767};
const FuzzKind kI32 = {{INT32_MIN, -65536, -1, 0, 65535, 65536, INT32_MAX}, INT32_MIN, INT32_MAX};
// 31 and 32 lie either side of the first glyph. 287 starts at byte (287 - 32) * 8 = 2040, the last
// glyph of the bitmap, and 288 at 2048, the first byte past it.
const FuzzKind kCode = {{0, 31, 32, 127, 128, 143, 255, 256, 287, 288, 65535}, 0, 65535};
// 7 is too short for a glyph yet still copies bytes; 2047, 2048 and 2049 end just before, at and
// past the bitmap's end when the first code is 32.
const FuzzKind kSize = {{0, 1, 7, 8, 129, 1280, 2047, 2048, 2049, 65535}, 0, 65535};
// Random scales and cursors stay moderate: a glyph the size of the window
// costs a blit of the whole window.
const FuzzKind kPercent = {{INT32_MIN, -100, -1, 0, 1, 99, 100, 186, 1000, INT32_MAX}, -300, 300};
const FuzzKind kPixel = {{INT32_MIN, -129, -2, -1, 0, 1, 8191, INT32_MAX}, -20000, 20000};
const FuzzKind kKey = {{0, 27, 127, 128, 255}, 0, 255};
// The sleep is real time, so it is kept to a millisecond at most.
const FuzzKind kMilliseconds = {{0, 1}, 0, 1};

// Weights: the operations that refresh the window (a full redraw each) are
// rare, the cell operations common.
const std::vector<FuzzOp> ops = {
    {"VUK_ScreenSet",
     {&kIndex, &kChar, &kColour},
     200,
     [](const int64_t* a) {
         VUK_ScreenSet(fuzz_U16(a[0]), fuzz_U8(a[1]), fuzz_U8(a[2]));
         refSet(fuzz_U16(a[0]), fuzz_U8(a[1]), fuzz_U8(a[2]));
     }},
    {"VUK_ScreenSetXY",
     {&kColumn, &kRow, &kChar, &kColour},
     100,
     [](const int64_t* a) {
         VUK_ScreenSetXY(fuzz_U8(a[0]), fuzz_U8(a[1]), fuzz_U8(a[2]), fuzz_U8(a[3]));
         refSet(refIndex(fuzz_U8(a[0]), fuzz_U8(a[1])), fuzz_U8(a[2]), fuzz_U8(a[3]));
     }},
    {"VUK_ScreenSet2",
     {&kIndex, &kChar, &kChar, &kColour},
     100,
     [](const int64_t* a) {
         VUK_ScreenSet2(fuzz_U16(a[0]), fuzz_U8(a[1]), fuzz_U8(a[2]), fuzz_U8(a[3]));
         refSet(fuzz_U16(a[0]), fuzz_U8(a[1]), fuzz_U8(a[3]));
         // The second index does not wrap: after 65535 it is dropped.
         refSet(fuzz_U16(a[0]) + 1u, fuzz_U8(a[2]), fuzz_U8(a[3]));
     }},
    {"VUK_ScreenSetXY2",
     {&kColumn, &kRow, &kChar, &kChar, &kColour},
     100,
     [](const int64_t* a) {
         VUK_ScreenSetXY2(fuzz_U8(a[0]), fuzz_U8(a[1]), fuzz_U8(a[2]), fuzz_U8(a[3]),
                          fuzz_U8(a[4]));
         const uint16_t index = refIndex(fuzz_U8(a[0]), fuzz_U8(a[1]));
         refSet(index, fuzz_U8(a[2]), fuzz_U8(a[4]));
         // At the last column the second character goes to the first cell of the next row, as the
         // index simply runs on.
         refSet(index + 1u, fuzz_U8(a[3]), fuzz_U8(a[4]));
     }},
    {"VUK_ScreenGet",
     {&kIndex},
     100,
     [](const int64_t* a) { EXPECT_EQ(VUK_ScreenGet(fuzz_U16(a[0])), refGet(fuzz_U16(a[0]))); }},
    {"VUK_ScreenGetXY",
     {&kColumn, &kRow},
     50,
     [](const int64_t* a) {
         EXPECT_EQ(VUK_ScreenGetXY(fuzz_U8(a[0]), fuzz_U8(a[1])),
                   refGet(refIndex(fuzz_U8(a[0]), fuzz_U8(a[1]))));
     }},
    {"VUK_ScreenClr",
     {},
     5,
     [](const int64_t*) {
         VUK_ScreenClr();
         refClear();
     }},
    {"VUK_PrintChar at a cursor",
     {&kColumn, &kRow, &kChar},
     200,
     [](const int64_t* a) {
         // Both cursors are set directly to the same place, so printing is also tried from columns
         // and rows outside the screen.
         VUK_cursorx = ref.cursorx = fuzz_U8(a[0]);
         VUK_cursory = ref.cursory = fuzz_U8(a[1]);
         VUK_PrintChar(fuzz_U8(a[2]));
         refPrintChar(fuzz_U8(a[2]));
     }},
    {"VUK_PrintChar",
     {&kChar},
     200,
     [](const int64_t* a) {
         VUK_PrintChar(fuzz_U8(a[0]));
         refPrintChar(fuzz_U8(a[0]));
     }},
    {"VUK_GotoXY",
     {&kColumn, &kRow},
     50,
     [](const int64_t* a) {
         VUK_GotoXY(fuzz_U8(a[0]), fuzz_U8(a[1]));
         // VUK_GotoXY counts from 1 and the cursor from 0. A 0 is not refused: it wraps to 255.
         ref.cursorx = fuzz_U8(a[0] - 1);
         ref.cursory = fuzz_U8(a[1] - 1);
     }},
    {"VUK_Ink",
     {&kColour},
     50,
     [](const int64_t* a) {
         VUK_Ink(fuzz_U8(a[0]));
         ref.ink = fuzz_U8(a[0]);
     }},
    {"VUK_PrintStr",
     {&fuzz_kText},
     10,
     [](const int64_t* a) {
         VUK_PrintStr(fuzz_Text(a[0]).c_str());
         // The text is made twice from the same number, so fuzz_Text must give the same result
         // each time. It must hold no zero byte either: c_str() would end there for VUK, while the
         // reference would go on.
         refPrintStr(fuzz_Text(a[0]));
     }},
    {"VUK_PrintInt",
     {&kU16},
     30,
     [](const int64_t* a) {
         VUK_PrintInt(fuzz_U16(a[0]));
         refPrintInt(fuzz_U16(a[0]));
     }},
    {"VUK_PrintSI",
     {&fuzz_kText, &kU16},
     10,
     [](const int64_t* a) {
         VUK_PrintSI(fuzz_Text(a[0]).c_str(), fuzz_U16(a[1]));
         refPrintStr(fuzz_Text(a[0]));
         refPrintInt(fuzz_U16(a[1]));
     }},
    {"VUK_PrintSignedInt",
     {&kI32},
     30,
     [](const int64_t* a) {
         VUK_PrintSignedInt(fuzz_I32(a[0]));
         uint32_t magnitude = static_cast<uint32_t>(a[0]);
         if (a[0] < 0) {
             refPrintChar('-');
             // Negating as unsigned keeps INT32_MIN defined: its magnitude is 0x80000000.
             magnitude = 0u - magnitude;
         }
         // Only the low 16 bits are printed, after the sign: -65536 shows as "-0" and 65536 as
         // "0".
         refPrintInt(static_cast<uint16_t>(magnitude));
     }},
    {"VUK_Rand", {}, 20, [](const int64_t*) { EXPECT_EQ(VUK_Rand(), refRand()); }},
    {"VUK_UDG_Init",
     {&kCode, &kSize},
     5,
     [](const int64_t* a) {
         VUK_UDG_Init(glyphRows(), fuzz_U16(a[0]), fuzz_U16(a[1]));
         refUdg(glyphRows(), fuzz_U16(a[0]), fuzz_U16(a[1]));
     }},
    {"VUK_UpdateDisplay", {}, 1, [](const int64_t*) { VUK_UpdateDisplay(); }},
    {"VUK__PushKey then VUK_GetKey",
     {&kKey},
     1,
     [](const int64_t* a) {
         VUK__PushKey(fuzz_U8(a[0]));
         EXPECT_EQ(VUK_GetKey(), fuzz_U8(a[0]));
         // The key must be used up, 0 included, so that none is left for a later operation.
         EXPECT_EQ(VUK__KeyHit, 0);
     }},
    {"VUK_GetKeyDown", {}, 1, [](const int64_t*) { VUK_GetKeyDown(); }},
    {"VUK_GetKey_Shift", {}, 10, [](const int64_t*) { VUK_GetKey_Shift(); }},
    {"VUK_Clock", {}, 1, [](const int64_t*) { VUK_Clock(); }},
    {"VUK_Sleep",
     {&kMilliseconds},
     1,
     [](const int64_t* a) { VUK_Sleep(static_cast<uint32_t>(a[0])); }},
    {"VUK_FrameSync", {}, 0, [](const int64_t*) { VUK_FrameSync(); }},
    {"VUK_ScreenBackground",
     {&kColour, &kColour},
     10,
     [](const int64_t* a) { VUK_ScreenBackground(fuzz_U8(a[0]), fuzz_U8(a[1])); }},
    {"VUK_Sound",
     {&kI16, &kU16},
     10,
     [](const int64_t* a) { VUK_Sound(static_cast<int16_t>(a[0]), fuzz_U16(a[1])); }},
    {"VUK_SoundOff", {&kU16}, 10, [](const int64_t* a) { VUK_SoundOff(fuzz_U16(a[0])); }},
    {"the stubs",
     {},
     10,
     [](const int64_t*) {
         VUK_SoundInit();
         VUK_DrawPoint();
         VUK_ScreenSetUDG();
         EXPECT_EQ(VUK_ScreenMode(), 1);
         EXPECT_EQ(VUK_GetJoystick(), 0);
     }},
    // One box (it waits a second) with a text longer than its buffer.
    {"VUK__DebugPrint2",
     {},
     0,
     [](const int64_t*) { VUK__DebugPrint2(fuzz_HostileText().c_str(), INT32_MIN, INT32_MAX); }},
    {"SDLTXT_SetScale", {&kPercent}, 20, [](const int64_t* a) { SDLTXT_SetScale(fuzz_I32(a[0])); }},
    {"SDLTXT_SetCursorPos",
     {&kPixel, &kPixel},
     20,
     [](const int64_t* a) { SDLTXT_SetCursorPos(fuzz_I32(a[0]), fuzz_I32(a[1])); }},
    {"SDLTXT_SetColor",
     {&kChar, &kChar, &kChar},
     5,
     [](const int64_t* a) { SDLTXT_SetColor(fuzz_U8(a[0]), fuzz_U8(a[1]), fuzz_U8(a[2])); }},
    {"SDLTXT_PrintChar",
     {&kChar},
     20,
     [](const int64_t* a) { EXPECT_EQ(SDLTXT_PrintChar(fuzz_U8(a[0])), 1); }},
    {"SDLTXT_PrintStr",
     {&fuzz_kText},
     1,
     [](const int64_t* a) { EXPECT_EQ(SDLTXT_PrintStr(fuzz_Text(a[0]).c_str()), 1); }},
    {"SDLTXT_PrintInt",
     {&kI32},
     5,
     [](const int64_t* a) { EXPECT_EQ(SDLTXT_PrintInt(fuzz_I32(a[0])), 1); }},
    {"SDLTXT_PrintStrInt",
     {&fuzz_kText, &kI32},
     1,
     [](const int64_t* a) {
         EXPECT_EQ(SDLTXT_PrintStrInt(fuzz_Text(a[0]).c_str(), fuzz_I32(a[1])), 1);
     }},
    {"SDLTXT_ShowSet", {}, 5, [](const int64_t*) { EXPECT_EQ(SDLTXT_ShowSet(), 1); }},
};

} // namespace

TEST(FuzzSdl, EveryOperationStaysInsideItsBuffersAndKeepsItsResults) {
    // SDL's dummy video driver and no display: no window or box to wait for.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    VUK_Initialise(0, 0);
    // Must follow VUK_Initialise, which sets up the state that is copied here, and come before the
    // first checkState.
    refTake();

    fuzz_Edges(ops, checkState);
    // Once the reference and VUK disagree, later checks would mostly repeat the same failure, so
    // the mix runs only after clean edges. Its fixed seed makes a failing run repeatable.
    if (!::testing::Test::HasFailure()) {
        fuzz_Mix(ops, 20240613, 100000, 64, checkState);
    }
    // Comes after the last checkState, which still reads the font and its texture.
    VUK_Finish();
}
