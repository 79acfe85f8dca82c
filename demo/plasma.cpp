// The plasma frame and the report line.
#include "demo/plasma.h"

#include "vuk/vuk.h"

uint8_t tim;
uint8_t px1start;
uint8_t px2start;
uint8_t py1start;
uint8_t py2start;
uint8_t bufx[128];
uint8_t bufy[64];
uint8_t syncframe = 1;

const uint8_t sintab[64] = {
    128, 131, 134, 137, 140, 143, 146, 149, 152, 155, 159, 162, 165, 168, 171, 173,
    176, 179, 182, 185, 188, 190, 193, 196, 198, 201, 204, 206, 209, 211, 213, 216,
    218, 220, 222, 224, 226, 228, 230, 232, 234, 235, 237, 239, 240, 242, 243, 244,
    245, 247, 248, 249, 250, 251, 251, 252, 253, 253, 254, 254, 255, 255, 255, 255,
};

// Red, magenta, white, cyan, blue, green, yellow, white, twice.
const uint8_t tabcol[16] = {4, 5, 7, 3, 1, 2, 6, 7, 4, 5, 7, 3, 1, 2, 6, 7};

// Within each colour band the shading rises from blank (128) to full (136)
// and falls back to blank (143), so neighbouring bands meet at blank cells.
const uint8_t pPix[129] = {
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, // 128
    0x11, 0x00, 0x44, 0x00, 0x11, 0x00, 0x44, 0x00, // 129
    0x11, 0x44, 0x11, 0x44, 0x11, 0x44, 0x11, 0x44, // 130
    0x55, 0x22, 0x55, 0x22, 0x55, 0x22, 0x55, 0x22, // 131
    0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, // 132
    0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, // 133
    0x55, 0xFF, 0x55, 0xFF, 0x55, 0xFF, 0x55, 0xFF, // 134
    0xEE, 0xFF, 0xBB, 0xFF, 0xEE, 0xFF, 0xBB, 0xFF, // 135
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, // 136
    0xBB, 0xFF, 0xEE, 0xFF, 0xBB, 0xFF, 0xEE, 0xFF, // 137
    0x55, 0xFF, 0x55, 0xFF, 0x55, 0xFF, 0x55, 0xFF, // 138
    0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, // 139
    0x55, 0x22, 0x55, 0x22, 0x55, 0x22, 0x55, 0x22, // 140
    0x11, 0x44, 0x11, 0x44, 0x11, 0x44, 0x11, 0x44, // 141
    0x44, 0x00, 0x11, 0x00, 0x44, 0x00, 0x11, 0x00, // 142
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, // 143
    0x00,
};

// The quarter wave is read forwards in the first and third quarters and
// backwards in the second and fourth; the second half is the first mirrored
// about 128 (the bitwise not in 8 bits).
uint8_t qsine(uint8_t phase) {
    uint8_t q = phase & 63;
    if (phase & 64) {
        q = static_cast<uint8_t>(63 - q);
    }
    uint8_t v = sintab[q];
    if (phase & 128) {
        v = static_cast<uint8_t>(255 - v);
    }
    return v;
}

uint8_t app_ColumnSum(uint8_t p1, uint8_t p2, uint8_t i) {
    return static_cast<uint8_t>(qsine(static_cast<uint8_t>(p1 + i)) +
                                qsine(static_cast<uint8_t>(p2 + 2 * i)));
}

uint8_t app_RowSum(uint8_t p1, uint8_t p2, uint8_t j) {
    return static_cast<uint8_t>(qsine(static_cast<uint8_t>(p1 + 2 * j)) +
                                qsine(static_cast<uint8_t>(p2 - j)));
}

void app_Draw(void) {
    px2start = static_cast<uint8_t>(px2start + (qsine(tim) >> 6));
    px1start = static_cast<uint8_t>(px1start + 2);
    for (uint8_t i = 0; i < 128; ++i) {
        bufx[i] = app_ColumnSum(px1start, px2start, i);
    }
    py1start = static_cast<uint8_t>(py1start + 1);
    py2start = static_cast<uint8_t>(py2start - 2);
    for (uint8_t j = 0; j < 64; ++j) {
        bufy[j] = app_RowSum(py1start, py2start, j);
    }
    uint16_t index = VUK_COLUMNS;
    for (uint8_t r = 1; r < 64; ++r) {
        const uint8_t y = bufy[r];
        for (uint8_t i = 0; i < 128; ++i) {
            const uint8_t v = app_Value(bufx[i], y);
            VUK__Vdu[index] = app_Glyph(v);
            VUK__Colour[index] = tabcol[v >> 4];
            ++index;
        }
    }
}

uint8_t app_ReportDue(uint16_t now, uint16_t start) {
    return static_cast<uint16_t>(now - start) > 1000 ? 1 : 0;
}

void app_Report(uint16_t frames) {
    VUK_cursorx = 0;
    VUK_cursory = 0;
    VUK_PrintSI("FRAME/10SEC:", frames);
    VUK_PrintSI("  SYNC:", syncframe);
    VUK_PrintStr("  ");
}
