// VUK: a character-cell display with a text cursor, ink, keys, a clock,
// tones and a 16-bit random generator.
//
// One interface for two builds:
// - the SDL2 build (default): a 128 x 64 grid in memory, redrawn into a
//   resizable window whenever the program reads a key, the clock or sleeps;
// - the DOS build (VUK_DOS defined): a 40 x 25 BIOS screen written
//   straight through, DOS console keys, the BIOS tick and the PC speaker.
// docs/reference.md gives every operation with each build's units and limits.
// Operations that only one build has are declared only for that build, so a
// program meant for both uses only the common ones.
//
// No operation reports an error. The limits are cell indexes below
// VUK_VDU_SIZE, columns and rows inside the grid and colour numbers 0 to 15;
// arguments outside them are ignored safely, and no operation reads or
// writes outside VUK's own buffers. What they give:
// - a cell write at or past VUK_VDU_SIZE is dropped (an index, a column and
//   row, the second cell of VUK_ScreenSet2, whose index + 1 does not wrap
//   to 0 after 65535, a character printed at a cursor outside the grid) and
//   a cell read there gives 0; the 4 spare cells stay
//   writable, and a column past a row's end is a cell of a later row;
// - a colour above 15 is taken modulo 16 wherever it picks a colour (the
//   DOS build hands it to the BIOS as it is, as the attribute byte);
// - VUK_UDG_Init copies only the rows that fit in the font's 256 glyphs and
//   counts no glyph past them.
// Pointers (strings, glyph rows) are the caller's: they must be readable.
#ifndef VUK_VUK_H
#define VUK_VUK_H

#include <cstdint>

// The version of VUK, major.minor.patch: the one place that holds it (the
// build, the CMake package and vuk-sdl.pc take it from here).
#define VUK_VERSION_MAJOR 0
#define VUK_VERSION_MINOR 1
#define VUK_VERSION_PATCH 0

#if defined(VUK_DOS)
enum { VUK_COLUMNS = 40, VUK_ROWS = 25, VUK_VDU_SIZE = 1004 };
#else
enum { VUK_COLUMNS = 128, VUK_ROWS = 64, VUK_VDU_SIZE = 8196 };
#endif

// --- State shared by both builds -----------------------------------------

// Character of each cell by cell index (column + row x VUK_COLUMNS); the
// last 4 bytes are spare and never shown. In the DOS build this is a shadow
// of what VUK_ScreenSet wrote; printed text does not enter it.
extern uint8_t VUK__Vdu[VUK_VDU_SIZE];
// Colour given to printed characters (DOS: also set by VUK_ScreenSet; the
// BIOS colours printed text with it in video mode 13h only, not in the text
// mode that VUK_ScreenClr sets).
extern uint8_t VUK_ink;
// The key last taken by VUK_GetKey, until its release is seen.
extern uint8_t VUK__LastKey;
// Random generator state; 0 at program start.
extern uint16_t VUK_rndseed;
// Powers of ten for number printing: 10000, 1000, 100, 10, 1.
extern const uint16_t VUK_decimal[5];

// --- Portable operations (same source in both builds) --------------------

void VUK_PrintStr(const char* text); // a 10 is followed by a 13
void VUK_PrintInt(uint16_t number);  // decimal, no leading zeros
void VUK_PrintSI(const char* text, uint16_t number);
uint16_t VUK_Rand(void);

// --- Operations of both builds -------------------------------------------

int32_t VUK_Initialise(int32_t unused1, int32_t unused2);
void VUK_ScreenClr(void);
void VUK_ScreenSet(uint16_t index, uint8_t character, uint8_t colour);
uint8_t VUK_ScreenGet(uint16_t index);
void VUK_ScreenBackground(uint8_t colour, uint8_t unused); // DOS: the BIOS's; SDL2: nothing
void VUK_PrintChar(uint8_t character);
void VUK_Ink(uint8_t colour);
void VUK_GotoXY(uint8_t column, uint8_t row); // 1-based
void VUK_UpdateDisplay(void);                 // SDL2: the refresh; DOS: the key-release check
uint8_t VUK_GetKey(void);                     // 0 when no key waits
// A key as VUK_GetKey takes it (with its refresh), but with the keys below
// as one code each, the same in every build: 256 + the key's PC scan code,
// the second byte that DOS gives for it. Any other key gives what
// VUK_GetKey gives; in the DOS build a two-byte key that has no name here
// gives 256 + its second byte, in one call.
uint16_t VUK_GetKeyEx(void);
enum : uint16_t {
    VUK_KEY_F1 = 256 + 59, // F1 to F10 are VUK_KEY_F1 + 0 to 9
    VUK_KEY_F2,
    VUK_KEY_F3,
    VUK_KEY_F4,
    VUK_KEY_F5,
    VUK_KEY_F6,
    VUK_KEY_F7,
    VUK_KEY_F8,
    VUK_KEY_F9,
    VUK_KEY_F10,
    VUK_KEY_HOME = 256 + 71,
    VUK_KEY_UP = 256 + 72,
    VUK_KEY_PAGEUP = 256 + 73,
    VUK_KEY_LEFT = 256 + 75,
    VUK_KEY_RIGHT = 256 + 77,
    VUK_KEY_END = 256 + 79,
    VUK_KEY_DOWN = 256 + 80,
    VUK_KEY_PAGEDOWN = 256 + 81,
    VUK_KEY_INSERT = 256 + 82,
    VUK_KEY_DELETE = 256 + 83,
    VUK_KEY_F11 = 256 + 133, // the codes of an enhanced keyboard's BIOS
    VUK_KEY_F12 = 256 + 134,
};
// 1 once the window system has asked the window to close; 0 before, and
// always 0 in the DOS and web builds. A program that ends on it asks after
// a refresh (a key read, the clock or a sleep).
uint8_t VUK_CloseRequested(void);
uint32_t VUK_Clock(void); // SDL2: centiseconds; DOS: BIOS ticks, low 16 bits
// The PC speaker in the DOS build; nothing in the SDL2 build.
void VUK_Sound(int16_t frequency, uint16_t unused);
void VUK_SoundOff(uint16_t unused);
void VUK_SoundInit(void); // nothing in either build

#if defined(VUK_DOS)

// Sleep in units of 1/18 of a BIOS tick (about 3 ms): n / 18 whole ticks.
void VUK_Sleep(int16_t n);

// Character code of each scan code (set 1) modulo 64, letters in upper case,
// modifiers 128 + 1 Shift, 2 Ctrl, 4 Alt, 8 Caps Lock.
extern const uint8_t VUK__ScanToKey[64];

#else // the SDL2 build

// Colour number of each cell, same indexing as VUK__Vdu.
extern uint8_t VUK__Colour[VUK_VDU_SIZE];
// Text cursor, 0-based.
extern uint8_t VUK_cursorx;
extern uint8_t VUK_cursory;
// The latest key pressed and not yet taken by VUK_GetKey; 0 = none.
extern uint8_t VUK__KeyHit;
// The window's title (the web build: the page's, when a program sets it),
// " SDL Window" unless the program sets it before VUK_Initialise.
extern const char* VUK_szProg;

void VUK_Sleep(uint32_t milliseconds);

void VUK_ScreenSetXY(uint8_t column, uint8_t row, uint8_t character, uint8_t colour);
void VUK_ScreenSet2(uint16_t index, uint8_t first, uint8_t second, uint8_t colour);
void VUK_ScreenSetXY2(uint8_t column, uint8_t row, uint8_t first, uint8_t second, uint8_t colour);
uint8_t VUK_ScreenGetXY(uint8_t column, uint8_t row);
void VUK_PrintSignedInt(int32_t number);

void VUK_Finish(void);
uint8_t VUK_GetKeyDown(void);   // key held, letters in upper case
uint8_t VUK_GetKey_Shift(void); // bit 0 left Shift, bit 1 left Ctrl
void VUK__PushKey(uint8_t key);
void VUK_FrameSync(void); // VUK_Sleep(20)
void VUK_UDG_Init(const uint8_t* rows, uint16_t firstCode, uint16_t size);
void VUK__DebugPrint2(const char* text, int32_t a, int32_t b);

// Operations that do nothing in this build.
void VUK_DrawPoint(void);
void VUK_ScreenSetUDG(void);
uint8_t VUK_ScreenMode(void);  // 1
int32_t VUK_GetJoystick(void); // 0

#endif

#endif
