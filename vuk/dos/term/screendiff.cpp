// The screen differ (see screendiff.h).
#include "vuk/dos/term/screendiff.h"

#include "vuk/dos/host/cp437.h"

namespace {

// How one cell is to be shown: the terminal's colours and attributes.
struct Look {
    uint8_t fg, bg, bold, reverse;
};

} // namespace

enum : uint8_t { LAST_COLUMN = SCRDIFF_COLUMNS - 1 };

void scrdiff_Reset(SCRDIFF_State* state, const TERMTYPE_Caps* caps, bool utf8, bool cornerScrolls) {
    *state = SCRDIFF_State{};
    state->caps = caps;
    state->utf8 = utf8 ? 1 : 0;
    state->cornerScrolls = cornerScrolls ? 1 : 0;
    state->cursor = SCRDIFF_NO_CURSOR;
    state->row = -1;
    state->column = -1;
}

uint32_t scrdiff_MaxOutput(const TERMTYPE_Caps* caps) {
    uint32_t move = 0;
    for (const TERMTYPE_String& s : caps->moveTo) {
        move = s.length > move ? s.length : move;
    }
    for (const TERMTYPE_String& s : caps->column) {
        move = s.length > move ? s.length : move;
    }
    uint32_t fg = 0;
    uint32_t bg = 0;
    for (uint8_t c = 0; c < 16; ++c) {
        fg = caps->foreground[c].length > fg ? caps->foreground[c].length : fg;
        bg = caps->background[c].length > bg ? caps->background[c].length : bg;
    }
    const uint32_t acs =
        caps->acsOn.length > caps->acsOff.length ? caps->acsOn.length : caps->acsOff.length;
    const uint32_t cell =
        move + caps->reset.length + caps->bold.length + caps->reverse.length + fg + bg + acs + 3;
    const uint32_t insert = caps->insertOne.length + caps->insertOn.length + caps->insertOff.length;
    return caps->reset.length + bg + caps->clear.length + SCRDIFF_CELLS * cell + 2 * cell + move +
           insert;
}

static uint32_t put(const SCRDIFF_State* state, TERMTYPE_String s, char* out, uint32_t n) {
    return termtype_Put(state->caps, s, out, n);
}

// The cursor's cell shows in reverse video on a terminal without colours.
static bool showsCursor(const TERMTYPE_Caps* caps) {
    return caps->colours == 0 && caps->reverse.length > 0;
}

static Look lookOf(const SCRDIFF_State* state, uint8_t colours, bool cursor) {
    const TERMTYPE_Caps* caps = state->caps;
    if (caps->colours == 0) {
        const uint8_t reverse = cursor && showsCursor(caps) ? 1 : 0;
        return Look{TERMTYPE_NO_COLOUR, TERMTYPE_NO_COLOUR, 0, reverse};
    }
    const uint8_t fg = colours & 15;
    const uint8_t bg = colours >> 4;
    return Look{caps->foregroundOf[fg], caps->backgroundOf[bg], caps->boldOf[fg], 0};
}

// All attributes off: the terminal's default colours, the normal set.
static uint32_t resetPen(SCRDIFF_State* state, char* out, uint32_t n) {
    n = put(state, state->caps->reset, out, n);
    state->penKnown = 1;
    state->fg = state->bg = TERMTYPE_NO_COLOUR;
    state->bold = state->reverse = state->acs = 0;
    return n;
}

// One sequence per attribute or colour that changes; an attribute that
// goes off takes a reset, and the colours after it.
static uint32_t setPen(SCRDIFF_State* state, Look want, char* out, uint32_t n) {
    const TERMTYPE_Caps* caps = state->caps;
    if (state->penKnown == 0 || (state->bold != 0 && want.bold == 0) ||
        (state->reverse != 0 && want.reverse == 0)) {
        n = resetPen(state, out, n);
    }
    if (want.bold != 0 && state->bold == 0) {
        n = put(state, caps->bold, out, n);
        state->bold = 1;
    }
    if (want.reverse != 0 && state->reverse == 0) {
        n = put(state, caps->reverse, out, n);
        state->reverse = 1;
    }
    if (want.fg != state->fg) {
        n = put(state, caps->foreground[want.fg], out, n);
        state->fg = want.fg;
    }
    if (want.bg != state->bg) {
        n = put(state, caps->background[want.bg], out, n);
        state->bg = want.bg;
    }
    return n;
}

static uint32_t useAcs(SCRDIFF_State* state, bool on, char* out, uint32_t n) {
    if ((state->acs != 0) != on) {
        n = put(state, on ? state->caps->acsOn : state->caps->acsOff, out, n);
        state->acs = on ? 1 : 0;
    }
    return n;
}

static uint32_t putGlyph(SCRDIFF_State* state, uint8_t code, char* out, uint32_t n) {
    const TERMTYPE_Caps* caps = state->caps;
    if (code == 0 || code == ' ') {
        out[n++] = ' '; // a space in either set
        return n;
    }
    if (code < 32 || code >= 127) {
        if (state->utf8 != 0) {
            return n + cp437_Utf8(code, out + n);
        }
        if (caps->acs[code] != 0) {
            n = useAcs(state, true, out, n);
            out[n++] = static_cast<char>(caps->acs[code]);
            return n;
        }
        code = cp437_Ascii(code);
    }
    n = useAcs(state, false, out, n);
    out[n++] = static_cast<char>(code);
    return n;
}

static uint32_t moveTo(SCRDIFF_State* state, uint16_t cell, char* out, uint32_t n) {
    const TERMTYPE_Caps* caps = state->caps;
    const int8_t row = static_cast<int8_t>(cell / SCRDIFF_COLUMNS);
    const int8_t column = static_cast<int8_t>(cell % SCRDIFF_COLUMNS);
    if (state->row == row && state->column == column) {
        return n;
    }
    if (caps->moveInModes == 0 && (state->bold != 0 || state->reverse != 0)) {
        n = resetPen(state, out, n);
    }
    const TERMTYPE_String across = caps->column[column];
    if (state->row == row && across.length > 0 && across.length < caps->moveTo[cell].length) {
        n = put(state, across, out, n);
    } else {
        n = put(state, caps->moveTo[cell], out, n);
    }
    state->row = row;
    state->column = column;
    return n;
}

static bool isBlank(uint8_t code) {
    return code == 0 || code == ' ' || code == 255;
}

static bool samePen(const SCRDIFF_State* state, Look look) {
    return state->penKnown != 0 && look.fg == state->fg && look.bg == state->bg &&
           look.bold == state->bold && look.reverse == state->reverse;
}

// A cell written at the cursor, which moves on; after the last column a
// terminal just 40 wide holds it in a pending wrap or has wrapped, so its
// place is not known.
static uint32_t drawCell(SCRDIFF_State* state, uint8_t character, Look look, char* out,
                         uint32_t n) {
    n = setPen(state, look, out, n);
    n = putGlyph(state, character, out, n);
    if (state->column < LAST_COLUMN) {
        ++state->column;
    } else {
        state->row = state->column = -1;
    }
    return n;
}

// The last cell of a terminal that scrolls when it is written: written one
// column to the left, then pushed into place by inserting its neighbour in
// front of it. Without a way to insert, it is left out.
static uint32_t drawCorner(SCRDIFF_State* state, const uint8_t* characters, Look corner,
                           Look before, char* out, uint32_t n) {
    const TERMTYPE_Caps* caps = state->caps;
    const uint16_t left = SCRDIFF_CELLS - 2;
    if (caps->insertOne.length == 0 && caps->insertOn.length == 0) {
        return n;
    }
    n = moveTo(state, left, out, n);
    n = drawCell(state, characters[SCRDIFF_CELLS - 1], corner, out, n);
    n = moveTo(state, left, out, n);
    if (caps->insertOne.length > 0) {
        n = put(state, caps->insertOne, out, n);
        n = drawCell(state, characters[left], before, out, n);
    } else {
        n = put(state, caps->insertOn, out, n);
        n = drawCell(state, characters[left], before, out, n);
        n = put(state, caps->insertOff, out, n);
    }
    return n;
}

// A cursor a few cells short of `cell` on its row gets there by writing
// again the unchanged cells between, where they are ASCII in the pen as it
// is and that costs fewer bytes than a move; true when it did.
static bool writeGap(SCRDIFF_State* state, uint16_t cell, uint16_t cursor, char* out, uint32_t* n) {
    const TERMTYPE_Caps* caps = state->caps;
    const int8_t column = static_cast<int8_t>(cell % SCRDIFF_COLUMNS);
    if (state->row != cell / SCRDIFF_COLUMNS || state->column < 0 || column <= state->column) {
        return false;
    }
    const uint16_t gap = static_cast<uint16_t>(column - state->column);
    const uint16_t across = caps->column[column].length;
    const uint16_t move = caps->moveTo[cell].length;
    if (gap >= (across > 0 && across < move ? across : move)) {
        return false;
    }
    for (uint16_t j = static_cast<uint16_t>(cell - gap); j < cell; ++j) {
        const uint8_t c = state->character[j];
        const bool plain =
            isBlank(c) ? c != 255 || state->utf8 == 0 : c > ' ' && c < 127 && state->acs == 0;
        if (!plain || !samePen(state, lookOf(state, state->colours[j], j == cursor))) {
            return false;
        }
    }
    for (uint16_t j = static_cast<uint16_t>(cell - gap); j < cell; ++j) {
        out[(*n)++] = isBlank(state->character[j]) ? ' ' : static_cast<char>(state->character[j]);
    }
    state->column = column;
    return true;
}

// The colours a whole drawing clears in where the clear fills in the
// current colours: the PC's own, light grey on black.
static Look clearLook(const TERMTYPE_Caps* caps) {
    return Look{caps->foregroundOf[7], caps->backgroundOf[0], 0, 0};
}

// After the clear that starts a whole drawing, a space in the colours of
// the clear (without colours: any space but the cursor's) already shows
// as it should.
static bool clearedAlready(const SCRDIFF_State* state, uint8_t character, Look look) {
    const TERMTYPE_Caps* caps = state->caps;
    const bool space = character == 0 || character == ' ' || (character == 255 && state->utf8 == 0);
    if (!space || look.reverse != 0 || caps->clear.length == 0) {
        return false;
    }
    const Look cleared = clearLook(caps);
    return caps->colours == 0 || (caps->clearsInColour != 0 && look.fg == cleared.fg &&
                                  look.bg == cleared.bg && look.bold == 0);
}

uint32_t scrdiff_Render(SCRDIFF_State* state, const uint8_t* characters, const uint8_t* colours,
                        uint16_t cursor, char* out) {
    const TERMTYPE_Caps* caps = state->caps;
    uint32_t n = 0;
    const bool all = state->known == 0;
    if (all) {
        // The part of a larger terminal outside the screen is black, like a
        // monitor's border, where the clear fills in the current background.
        n = resetPen(state, out, n);
        if (caps->colours != 0 && caps->clearsInColour != 0) {
            n = setPen(state, clearLook(caps), out, n);
        } else if (caps->colours != 0) {
            state->bg = caps->backgroundOf[0];
            n = put(state, caps->background[state->bg], out, n);
        }
        n = put(state, caps->clear, out, n);
        state->row = state->column = -1;
    }
    if (!showsCursor(caps)) {
        cursor = SCRDIFF_NO_CURSOR;
    }
    // Where bright colours are bold, the cells in bold come after the
    // others, so that an update turns bold off (a reset, and the colours
    // again) at most once.
    bool boldLast = false;
    for (uint8_t c = 0; c < 16; ++c) {
        boldLast = boldLast || caps->boldOf[c] != 0;
    }
    const uint16_t wasCursor = state->cursor;
    for (uint8_t pass = 0; pass < (boldLast ? 2 : 1); ++pass) {
        for (uint16_t i = 0; i < SCRDIFF_CELLS; ++i) {
            const bool moved = (i == cursor) != (i == wasCursor);
            if (!all && !moved && characters[i] == state->character[i] &&
                colours[i] == state->colours[i]) {
                continue;
            }
            const Look look = lookOf(state, colours[i], i == cursor);
            if (all && clearedAlready(state, characters[i], look)) {
                state->character[i] = characters[i];
                state->colours[i] = colours[i];
                continue;
            }
            if (boldLast && (look.bold != 0) != (pass == 1)) {
                continue;
            }
            state->character[i] = characters[i];
            state->colours[i] = colours[i];
            if (i == SCRDIFF_CELLS - 1 && state->cornerScrolls != 0) {
                const Look before = lookOf(state, colours[i - 1], i - 1 == cursor);
                n = drawCorner(state, characters, look, before, out, n);
                continue;
            }
            if (!writeGap(state, i, cursor, out, &n)) {
                n = moveTo(state, i, out, n);
            }
            n = drawCell(state, characters[i], look, out, n);
        }
    }
    state->cursor = cursor;
    state->known = 1;
    return n;
}
