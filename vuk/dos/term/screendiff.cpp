// The screen differ (see screendiff.h).
#include "vuk/dos/term/screendiff.h"

#include "vuk/dos/host/cp437.h"

// ANSI colour of each RGBI colour number's low three bits (the PC orders
// blue, green, red; the terminal red, green, blue).
static const uint8_t ansiOf[8] = {0, 4, 2, 6, 1, 5, 3, 7};

void scrdiff_Reset(SCRDIFF_State* state, bool utf8) {
    *state = SCRDIFF_State{};
    state->utf8 = utf8 ? 1 : 0;
    state->row = -1;
    state->column = -1;
}

static uint32_t putText(char* out, uint32_t n, const char* text) {
    while (*text != 0) {
        out[n++] = *text++;
    }
    return n;
}

static uint32_t putNumber(char* out, uint32_t n, uint8_t value) {
    if (value >= 100) {
        out[n++] = static_cast<char>('0' + value / 100);
    }
    if (value >= 10) {
        out[n++] = static_cast<char>('0' + value / 10 % 10);
    }
    out[n++] = static_cast<char>('0' + value % 10);
    return n;
}

static uint32_t moveTo(char* out, uint32_t n, uint8_t row, uint8_t column) {
    n = putText(out, n, "\x1b[");
    n = putNumber(out, n, static_cast<uint8_t>(row + 1));
    out[n++] = ';';
    n = putNumber(out, n, static_cast<uint8_t>(column + 1));
    out[n++] = 'H';
    return n;
}

static uint32_t setPen(char* out, uint32_t n, uint8_t colours) {
    const uint8_t fg = colours & 15;
    const uint8_t bg = colours >> 4;
    n = putText(out, n, "\x1b[");
    n = putNumber(out, n, static_cast<uint8_t>(((fg & 8) != 0 ? 90 : 30) + ansiOf[fg & 7]));
    out[n++] = ';';
    n = putNumber(out, n, static_cast<uint8_t>(((bg & 8) != 0 ? 100 : 40) + ansiOf[bg & 7]));
    out[n++] = 'm';
    return n;
}

static uint32_t putGlyph(const SCRDIFF_State* state, char* out, uint32_t n, uint8_t code) {
    if (code >= 32 && code < 127) {
        out[n++] = static_cast<char>(code);
    } else if (code == 0) {
        out[n++] = ' ';
    } else if (state->utf8 != 0) {
        n += cp437_Utf8(code, out + n);
    } else {
        out[n++] = '?';
    }
    return n;
}

uint32_t scrdiff_Render(SCRDIFF_State* state, const uint8_t* characters, const uint8_t* colours,
                        char* out) {
    uint32_t n = 0;
    const bool all = state->known == 0;
    if (all) {
        // The part of a larger terminal outside the screen is black, like a
        // monitor's border: the clear fills in the current background.
        n = putText(out, n, "\x1b[0;40m\x1b[2J");
        state->penKnown = 0;
        state->row = -1;
        state->column = -1;
    }
    for (uint16_t i = 0; i < SCRDIFF_CELLS; ++i) {
        if (!all && characters[i] == state->character[i] && colours[i] == state->colours[i]) {
            continue;
        }
        const uint8_t row = static_cast<uint8_t>(i / SCRDIFF_COLUMNS);
        const uint8_t column = static_cast<uint8_t>(i % SCRDIFF_COLUMNS);
        if (state->row != row || state->column != column) {
            n = moveTo(out, n, row, column);
        }
        if (state->penKnown == 0 || state->pen != colours[i]) {
            n = setPen(out, n, colours[i]);
            state->pen = colours[i];
            state->penKnown = 1;
        }
        n = putGlyph(state, out, n, characters[i]);
        state->character[i] = characters[i];
        state->colours[i] = colours[i];
        state->row = static_cast<int8_t>(row);
        // After the last column a terminal just 40 wide holds the cursor
        // in a pending wrap, so its place is not known.
        state->column = column + 1 < SCRDIFF_COLUMNS ? static_cast<int8_t>(column + 1) : -1;
        if (state->column < 0) {
            state->row = -1;
        }
    }
    state->known = 1;
    return n;
}
