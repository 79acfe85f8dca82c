// The text, number and random operations that both builds share. They use
// nothing but VUK_PrintChar, so the DOS build compiles this file unchanged
// on top of its own VUK_PrintChar (no library calls, no division).
#include "vuk/vuk.h"

const uint16_t VUK_decimal[5] = {10000, 1000, 100, 10, 1};
uint16_t VUK_rndseed = 0;

void VUK_PrintStr(const char* text) {
    for (const char* p = text; *p != 0; ++p) {
        const uint8_t c = static_cast<uint8_t>(*p);
        VUK_PrintChar(c);
        // The DOS teletype needs a carriage return after a line feed.
        if (c == 10) {
            VUK_PrintChar(13);
        }
    }
}

// Digits by repeated subtraction of each power of ten; leading zeros are
// left out, but 0 itself prints as one digit.
void VUK_PrintInt(uint16_t number) {
    uint8_t printed = 0;
    for (uint8_t i = 0; i < 5; ++i) {
        const uint16_t d = VUK_decimal[i];
        uint8_t q = 0;
        while (number >= d) {
            number = static_cast<uint16_t>(number - d);
            ++q;
        }
        if (q != 0 || printed != 0 || i == 4) {
            VUK_PrintChar(static_cast<uint8_t>(48 + q));
            printed = 1;
        }
    }
}

void VUK_PrintSI(const char* text, uint16_t number) {
    VUK_PrintStr(text);
    VUK_PrintInt(number);
}

// 16-bit linear congruential step (full period of 65536); the result's low
// byte mixes in the high byte of the seed.
uint16_t VUK_Rand(void) {
    VUK_rndseed = static_cast<uint16_t>(VUK_rndseed * 4737u + 1231u);
    return static_cast<uint16_t>(VUK_rndseed ^ (VUK_rndseed >> 8));
}
