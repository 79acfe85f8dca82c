// Every operation of the DOS build with arguments inside, at and past its
// limits, over the PC model; every value a BIOS or DOS call, a port or a
// memory read can carry, straight to the model; and the terminal front
// end's screen differ and key decoder fed hostile screens and bytes. Then a
// seeded mix of random calls of all of them. Under AddressSanitizer and
// UndefinedBehaviorSanitizer a read or write outside a buffer ends the
// test; the reference of the shadow catches a dropped write that landed.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "fuzz_table.h"
#include "vuk/dos/model/pcmodel.h"
#include "vuk/dos/term/keydecode.h"
#include "vuk/dos/term/screendiff.h"
#include "vuk/vuk.h"

namespace {

// The shadow and the ink as the DOS build must keep them: a write at or
// past VUK_VDU_SIZE is dropped whole, a read there gives 0.
struct Reference {
    uint8_t vdu[VUK_VDU_SIZE];
    uint8_t ink;
} ref;

void checkState() {
    for (int i = 0; i < VUK_VDU_SIZE; ++i) {
        ASSERT_EQ(VUK__Vdu[i], ref.vdu[i]) << "shadow byte " << i;
    }
    EXPECT_EQ(VUK_ink, ref.ink);
}

// Empties the type-ahead through the build, as a program reading keys does.
void drainKeys() {
    while (pcm_KeysWaiting() != 0) {
        VUK_GetKey();
    }
}

KEYDEC_State decoder;
SCRDIFF_State shown;
uint16_t cursor = SCRDIFF_NO_CURSOR;
// Terminals with 256, 8 and no colours, and one whose last cell scrolls.
const char* const terminalTypes[] = {"xterm-256color", "linux", "vt100", "ansi"};
TERMTYPE_Caps terminalCaps[4];
uint8_t screenCharacters[SCRDIFF_CELLS];
uint8_t screenColours[SCRDIFF_CELLS];

// The differ writes into a buffer of exactly its stated size, so that
// AddressSanitizer sees a byte past it.
void render(void) {
    std::vector<char> out(scrdiff_MaxOutput(shown.caps));
    const uint32_t n = scrdiff_Render(&shown, screenCharacters, screenColours, cursor, out.data());
    EXPECT_LE(n, static_cast<uint32_t>(out.size()));
}

const FuzzKind kIndex = {{0, 1, 999, 1000, 1003, 1004, 1005, 32767, 65534, 65535}, 0, 65535};
const FuzzKind kColumn = {{0, 1, 39, 40, 41, 255}, 0, 255};
const FuzzKind kRow = {{0, 1, 24, 25, 26, 255}, 0, 255};
const FuzzKind kByte = {{0, 7, 8, 10, 13, 15, 16, 27, 32, 127, 128, 255}, 0, 255};
const FuzzKind kU16 = {{0, 1, 9, 10, 65535}, 0, 65535};
const FuzzKind kI16 = {{-32768, -18, -1, 0, 17, 18, 49, 50, 32767}, -32768, 32767};
const FuzzKind kI32 = {{INT32_MIN, -1, 0, 1, INT32_MAX}, INT32_MIN, INT32_MAX};
const FuzzKind kInt = {{0x10, 0x21, 0x00, 0x16, 0xFF}, 0, 255};
const FuzzKind kAx = {{0x0000, 0x00FF, 0x0200, 0x0800, 0x0913, 0x09FF, 0x0B00, 0x0E0A, 0x0E41,
                       0x4C00, 0xFF00, 0xFFFF},
                      0,
                      65535};
const FuzzKind kBx = {{0x0000, 0x000F, 0x00FF, 0x0100, 0xFFFF}, 0, 65535};
const FuzzKind kCx = {{0, 1, 40, 1000, 1001, 65535}, 0, 65535};
const FuzzKind kDx = {{0x0000, 0x0027, 0x0028, 0x1827, 0x1828, 0x1900, 0xFFFF}, 0, 65535};
const FuzzKind kPort = {{0x42, 0x43, 0x60, 0x61, 0x00, 0xFFFF}, 0, 65535};
const FuzzKind kSegment = {{0x0000, 0x0040, 0x0046, 0xFFFF}, 0, 65535};
const FuzzKind kOffset = {{0x0000, 0x006C, 0x000C, 0xFFFF}, 0, 65535};
const FuzzKind kKeyByte = {{0x00, 0x03, 0x08, 0x0D, 0x1B, '[', 'O', '1', ';', '~', 'A', 0x7F, 0x80,
                            0xC3, 0xE2, 0xF0, 0xFF},
                           0,
                           255};

const std::vector<FuzzOp> ops = {
    {"VUK_Initialise",
     {&kI32, &kI32},
     2,
     [](const int64_t* a) {
         EXPECT_EQ(VUK_Initialise(static_cast<int32_t>(a[0]), static_cast<int32_t>(a[1])), 0);
         ref.ink = 15;
     }},
    {"VUK_ScreenClr",
     {},
     5,
     [](const int64_t*) {
         VUK_ScreenClr();
         std::memset(ref.vdu, 32, sizeof ref.vdu);
     }},
    {"VUK_ScreenSet",
     {&kIndex, &kByte, &kByte},
     300,
     [](const int64_t* a) {
         const uint32_t changes = pcm_screen.changes;
         VUK_ScreenSet(fuzz_U16(a[0]), fuzz_U8(a[1]), fuzz_U8(a[2]));
         if (fuzz_U16(a[0]) < VUK_VDU_SIZE) {
             ref.vdu[a[0]] = fuzz_U8(a[1]);
             ref.ink = fuzz_U8(a[2]);
         } else {
             EXPECT_EQ(pcm_screen.changes, changes) << "a dropped write reached the BIOS";
         }
     }},
    {"VUK_ScreenGet",
     {&kIndex},
     100,
     [](const int64_t* a) {
         EXPECT_EQ(VUK_ScreenGet(fuzz_U16(a[0])),
                   fuzz_U16(a[0]) < VUK_VDU_SIZE ? ref.vdu[a[0]] : 0);
     }},
    {"VUK_ScreenBackground",
     {&kByte, &kByte},
     10,
     [](const int64_t* a) { VUK_ScreenBackground(fuzz_U8(a[0]), fuzz_U8(a[1])); }},
    {"VUK_Ink",
     {&kByte},
     20,
     [](const int64_t* a) {
         VUK_Ink(fuzz_U8(a[0]));
         ref.ink = fuzz_U8(a[0]);
     }},
    {"VUK_GotoXY",
     {&kColumn, &kRow},
     50,
     [](const int64_t* a) { VUK_GotoXY(fuzz_U8(a[0]), fuzz_U8(a[1])); }},
    {"VUK_PrintChar", {&kByte}, 200, [](const int64_t* a) { VUK_PrintChar(fuzz_U8(a[0])); }},
    {"VUK_PrintStr",
     {&fuzz_kText},
     5,
     [](const int64_t* a) { VUK_PrintStr(fuzz_Text(a[0]).c_str()); }},
    {"VUK_PrintInt", {&kU16}, 20, [](const int64_t* a) { VUK_PrintInt(fuzz_U16(a[0])); }},
    {"VUK_PrintSI",
     {&fuzz_kText, &kU16},
     5,
     [](const int64_t* a) { VUK_PrintSI(fuzz_Text(a[0]).c_str(), fuzz_U16(a[1])); }},
    {"VUK_Rand", {}, 10, [](const int64_t*) { VUK_Rand(); }},
    {"VUK_GetKey of a typed byte",
     {&kByte},
     30,
     [](const int64_t* a) {
         drainKeys();
         pcm_TypeByte(fuzz_U8(a[0]));
         EXPECT_EQ(VUK_GetKey(), fuzz_U8(a[0]));
         EXPECT_EQ(VUK_GetKey(), 0);
     }},
    {"VUK_UpdateDisplay",
     {&kByte, &kByte},
     30,
     [](const int64_t* a) {
         pcm_SetPort60(fuzz_U8(a[0]));
         VUK__LastKey = fuzz_U8(a[1]);
         VUK_UpdateDisplay();
     }},
    {"VUK_Clock", {}, 10, [](const int64_t*) { EXPECT_LE(VUK_Clock(), 65535u); }},
    {"VUK_Sleep", {&kI16}, 2, [](const int64_t* a) { VUK_Sleep(static_cast<int16_t>(a[0])); }},
    {"VUK_Sound",
     {&kI16, &kU16},
     20,
     [](const int64_t* a) { VUK_Sound(static_cast<int16_t>(a[0]), fuzz_U16(a[1])); }},
    {"VUK_SoundOff", {&kU16}, 10, [](const int64_t* a) { VUK_SoundOff(fuzz_U16(a[0])); }},
    {"VUK_SoundInit", {}, 1, [](const int64_t*) { VUK_SoundInit(); }},
    // The model on its own, with what any program could put in the
    // registers (a console read with nothing typed gives 0 at once).
    {"pcm_Int",
     {&kInt, &kAx, &kBx, &kCx, &kDx},
     300,
     [](const int64_t* a) {
         PC_Regs regs;
         regs.x.ax = fuzz_U16(a[1]);
         regs.x.bx = fuzz_U16(a[2]);
         regs.x.cx = fuzz_U16(a[3]);
         regs.x.dx = fuzz_U16(a[4]);
         pcm_Int(fuzz_U8(a[0]), &regs);
     }},
    {"pcm_In", {&kPort}, 10, [](const int64_t* a) { pcm_In(fuzz_U16(a[0])); }},
    {"pcm_Out",
     {&kPort, &kByte},
     20,
     [](const int64_t* a) { pcm_Out(fuzz_U16(a[0]), fuzz_U8(a[1])); }},
    {"pcm_Peek16",
     {&kSegment, &kOffset},
     10,
     [](const int64_t* a) { pcm_Peek16(fuzz_U16(a[0]), fuzz_U16(a[1])); }},
    {"pcm_TypeExtended", {&kByte}, 5, [](const int64_t* a) { pcm_TypeExtended(fuzz_U8(a[0])); }},
    {"pcm_ShownCell",
     {&kIndex},
     20,
     [](const int64_t* a) {
         const PCM_Cell cell = pcm_ShownCell(fuzz_U16(a[0]));
         EXPECT_LE(cell.foreground, 15);
         EXPECT_LE(cell.background, 15);
     }},
    {"pcm_CharAt and pcm_AttrAt",
     {&kColumn, &kRow},
     10,
     [](const int64_t* a) {
         pcm_CharAt(fuzz_U8(a[0]), fuzz_U8(a[1]));
         pcm_AttrAt(fuzz_U8(a[0]), fuzz_U8(a[1]));
     }},
    {"pcm_ScreenRow",
     {&kRow},
     5,
     [](const int64_t* a) { EXPECT_LE(pcm_ScreenRow(fuzz_U8(a[0])).size(), size_t{PCM_COLUMNS}); }},
    // The terminal front end: the model's screen as it shows it, and cells
    // of any character and colour byte.
    {"scrdiff_Render of the model's screen",
     {},
     20,
     [](const int64_t*) {
         for (uint16_t i = 0; i < SCRDIFF_CELLS; ++i) {
             const PCM_Cell cell = pcm_ShownCell(i);
             screenCharacters[i] = cell.character;
             screenColours[i] = static_cast<uint8_t>(cell.background << 4 | cell.foreground);
         }
         render();
     }},
    {"scrdiff_Render of hostile cells",
     {&kByte, &kByte, &kU16},
     20,
     [](const int64_t* a) {
         // Every cell from the given one on takes new bytes, so that
         // neighbours differ in glyph and colour.
         for (uint16_t i = static_cast<uint16_t>(a[2] % SCRDIFF_CELLS); i < SCRDIFF_CELLS; i += 2) {
             screenCharacters[i] = static_cast<uint8_t>(a[0] + i);
             screenColours[i] = static_cast<uint8_t>(a[1] * 7 + i);
         }
         render();
     }},
    {"scrdiff_Reset",
     {&kByte, &kIndex},
     8,
     [](const int64_t* a) {
         scrdiff_Reset(&shown, &terminalCaps[a[0] / 2 % 4], a[0] % 2 == 1, true);
         cursor = static_cast<uint16_t>(a[1] % (SCRDIFF_CELLS + 1));
     }},
    {"keydec_Feed",
     {&kKeyByte},
     200,
     [](const int64_t* a) {
         KEYDEC_Key keys[KEYDEC_MAX_KEYS];
         EXPECT_LE(keydec_Feed(&decoder, fuzz_U8(a[0]), keys), KEYDEC_MAX_KEYS);
     }},
    {"keydec_Flush",
     {},
     20,
     [](const int64_t*) {
         KEYDEC_Key keys[KEYDEC_MAX_KEYS];
         EXPECT_LE(keydec_Flush(&decoder, keys), KEYDEC_MAX_KEYS);
     }},
};

} // namespace

TEST(FuzzDos, EveryOperationStaysInsideItsBuffersAndKeepsItsResults) {
    pcm_Reset();
    pcm_SetLogging(false);                  // 100 000 calls would fill the log
    pcm_hooks.exit = [](uint8_t, void*) {}; // INT 21h AH=4Ch returns to the caller
    std::memcpy(ref.vdu, VUK__Vdu, sizeof ref.vdu);
    ref.ink = VUK_ink;
    keydec_Reset(&decoder);
    for (int i = 0; i < 4; ++i) {
        ASSERT_EQ(termtype_Load(terminalTypes[i], &terminalCaps[i]), TERMTYPE_USABLE);
    }
    scrdiff_Reset(&shown, &terminalCaps[0], true, false);

    fuzz_Edges(ops, checkState);
    if (!::testing::Test::HasFailure()) {
        fuzz_Mix(ops, 20240613, 100000, 64, checkState);
    }
}
