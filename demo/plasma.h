// The plasma of vukdemo: the frame generator and the frame-rate report.
// Everything here works on the cell buffers only and needs no window.
//
// All values are unsigned 8-bit and wrap; the picture is built from one sum
// per column and one sum per row of table sines.
#ifndef VUK_DEMO_PLASMA_H
#define VUK_DEMO_PLASMA_H

#include <cstdint>

// Frame phase, +1 per frame (advanced by the loop, read by app_Draw).
extern uint8_t tim;
// Phases of the two column waves and the two row waves.
extern uint8_t px1start;
extern uint8_t px2start;
extern uint8_t py1start;
extern uint8_t py2start;
// One sum per column and one per row, rebuilt every frame; bufy[0] is
// computed and not used.
extern uint8_t bufx[128];
extern uint8_t bufy[64];
// Frame pacing on (non-zero, the start state) or off (0).
extern uint8_t syncframe;

// Quarter wave of the sine, 128 to 255.
extern const uint8_t sintab[64];
// Colour number by the high four bits of a cell value.
extern const uint8_t tabcol[16];
// The sixteen shading glyphs for codes 128 to 143, 8 rows each, and a
// terminating zero byte.
extern const uint8_t pPix[129];

// Sine over a period of 256 phase steps, centred on 128.
uint8_t qsine(uint8_t phase);

// The sum of column i for the column phases p1 and p2 (bufx), and of row j
// for the row phases p1 and p2 (bufy).
uint8_t app_ColumnSum(uint8_t p1, uint8_t p2, uint8_t i);
uint8_t app_RowSum(uint8_t p1, uint8_t p2, uint8_t j);

// A cell's value: the halved sum of its column's and its row's sums, taken
// without wrapping. Its low four bits pick the glyph, its high four the
// colour (tabcol).
inline uint8_t app_Value(uint8_t columnSum, uint8_t rowSum) {
    return static_cast<uint8_t>((columnSum + rowSum) >> 1);
}
inline uint8_t app_Glyph(uint8_t value) {
    return static_cast<uint8_t>(128 + (value & 15));
}

// Advances the phases and fills rows 1 to 63 of the grid; row 0 is left as
// it is.
void app_Draw(void);

// Whether a report is due at clock reading now (centiseconds, low 16 bits):
// more than 1000 since the reading start, the difference taken modulo 65536
// so that the clock's wrap does not matter.
uint8_t app_ReportDue(uint16_t now, uint16_t start);

// Prints the report on row 0 from its first cell, in the current ink:
// "FRAME/10SEC:" frames "  SYNC:" syncframe "  ".
void app_Report(uint16_t frames);

#endif
