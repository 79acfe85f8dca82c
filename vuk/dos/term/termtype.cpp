// The terminal type and its sequences (see termtype.h), through the
// terminfo library: every sequence is expanded with tiparm and passed
// through tputs, which adds the padding the entry asks for at the
// terminal's speed, into the caller's pool.
#include "vuk/dos/term/termtype.h"

#include <cstring>
#include <curses.h>
#include <term.h>
#include <unistd.h>

// ANSI colour of each PC colour number's low three bits (the PC orders
// blue, green, red; setaf red, green, blue).
static const uint8_t ansiOf[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// The line-drawing letter (acsc) that shows each PC glyph, 0 for none.
// Double and mixed lines take the single line's piece, the nearest the
// set has.
struct AcsGlyph {
    char letter;
    uint8_t codes[5];
};
static const AcsGlyph acsGlyphs[] = {
    {'q', {196, 205}},           // horizontal line
    {'x', {179, 186}},           // vertical line
    {'l', {218, 201, 213, 214}}, // upper left corner
    {'k', {191, 187, 184, 183}}, // upper right corner
    {'m', {192, 200, 212, 211}}, // lower left corner
    {'j', {217, 188, 190, 189}}, // lower right corner
    {'t', {195, 204, 198, 199}}, // tee pointing right
    {'u', {180, 185, 181, 182}}, // tee pointing left
    {'v', {193, 202, 207, 208}}, // tee pointing up
    {'w', {194, 203, 209, 210}}, // tee pointing down
    {'n', {197, 206, 215, 216}}, // crossing
    {'0', {219}},                // full block
    {'a', {176, 177, 178}},      // shading
    {'+', {26, 16}},             // arrow right
    {',', {27, 17}},             // arrow left
    {'-', {24, 30}},             // arrow up
    {'.', {25, 31}},             // arrow down
    {'~', {7, 249}},             // bullet
    {'`', {4}},                  // diamond
    {'f', {248}},                // degree
    {'g', {241}},                // plus-minus
    {'y', {243}},                // less or equal
    {'z', {242}},                // greater or equal
    {'{', {227}},                // pi
    {'}', {156}},                // pound
};

// Bold in the video attributes that cannot go with colours (ncv).
enum { NCV_BOLD = 32 };

static char* sink;
static uint32_t sinkLength;
static uint32_t sinkRoom;

static int putByte(int c) {
    if (sinkLength < sinkRoom) {
        sink[sinkLength] = static_cast<char>(c);
    }
    ++sinkLength; // past the room: too long, dropped by the caller
    return c;
}

// `text` through tputs into `out`; its length, 0 when it does not fit.
static uint32_t expand(const char* text, char* out, uint32_t room) {
    if (text == nullptr) {
        return 0;
    }
    sink = out;
    sinkLength = 0;
    sinkRoom = room;
    tputs(text, 1, putByte);
    return sinkLength <= room ? sinkLength : 0;
}

static const char* capability(const char* name) {
    const char* s = tigetstr(name);
    return s == nullptr || s == reinterpret_cast<const char*>(-1) ? nullptr : s;
}

static bool flag(const char* name) {
    return tigetflag(name) > 0;
}

static TERMTYPE_String keep(TERMTYPE_Caps* caps, const char* text) {
    char bytes[TERMTYPE_MAX_STRING];
    const uint32_t length = expand(text, bytes, sizeof bytes);
    if (length == 0 || caps->used + length > TERMTYPE_POOL) {
        return TERMTYPE_String{};
    }
    const TERMTYPE_String s{caps->used, static_cast<uint16_t>(length)};
    std::memcpy(caps->pool + caps->used, bytes, length);
    caps->used += length;
    return s;
}

static TERMTYPE_String keepWith(TERMTYPE_Caps* caps, const char* text, int p1) {
    return text == nullptr ? TERMTYPE_String{} : keep(caps, tiparm(text, p1));
}

static TERMTYPE_String keepWith(TERMTYPE_Caps* caps, const char* text, int p1, int p2) {
    return text == nullptr ? TERMTYPE_String{} : keep(caps, tiparm(text, p1, p2));
}

// The colours the terminal shows of the PC's sixteen: all of them with 16
// or more; with 8 the dark ones, bright foregrounds as bold where bold goes
// with colours, and a bright background as its dark one.
static void loadColours(TERMTYPE_Caps* caps) {
    std::memset(caps->foregroundOf, TERMTYPE_NO_COLOUR, sizeof caps->foregroundOf);
    std::memset(caps->backgroundOf, TERMTYPE_NO_COLOUR, sizeof caps->backgroundOf);
    const int count = tigetnum("colors");
    const char* fg = capability("setaf");
    const char* bg = capability("setab");
    bool ansi = true;
    if (fg == nullptr || bg == nullptr) {
        fg = capability("setf"); // the older pair, in the PC's order
        bg = capability("setb");
        ansi = false;
    }
    if (count < 8 || fg == nullptr || bg == nullptr) {
        return;
    }
    const uint8_t shown = count >= 16 ? 16 : 8;
    for (uint8_t c = 0; c < shown; ++c) {
        const int param = ansi ? ansiOf[c & 7] + (c & 8) : c;
        caps->foreground[c] = keepWith(caps, fg, param);
        caps->background[c] = keepWith(caps, bg, param);
        if (caps->foreground[c].length == 0 || caps->background[c].length == 0) {
            return; // not every colour can be set: none is used
        }
    }
    const int ncv = tigetnum("ncv");
    const bool boldWithColour = caps->bold.length > 0 && (ncv < 0 || (ncv & NCV_BOLD) == 0);
    for (uint8_t c = 0; c < 16; ++c) {
        const uint8_t dark = c & 7;
        caps->foregroundOf[c] = shown == 16 ? c : dark;
        caps->backgroundOf[c] = shown == 16 ? c : dark;
        caps->boldOf[c] = shown == 8 && c != dark && boldWithColour ? 1 : 0;
    }
    caps->colours = shown;
}

// The PC glyphs that the terminal's line-drawing set has. Only printable
// bytes are taken: a control byte would not show as a glyph everywhere.
static void loadAcs(TERMTYPE_Caps* caps) {
    const char* pairs = capability("acsc");
    if (pairs == nullptr || caps->acsOn.length == 0 || caps->acsOff.length == 0) {
        return;
    }
    for (const char* p = pairs; p[0] != 0 && p[1] != 0; p += 2) {
        const uint8_t shown = static_cast<uint8_t>(p[1]);
        if (shown < 32 || shown == 127) {
            continue;
        }
        for (const AcsGlyph& glyph : acsGlyphs) {
            if (glyph.letter != p[0]) {
                continue;
            }
            for (uint8_t code : glyph.codes) {
                if (code != 0) {
                    caps->acs[code] = shown;
                }
            }
        }
    }
}

TERMTYPE_Verdict termtype_Load(const char* name, TERMTYPE_Caps* caps) {
    if (name == nullptr || name[0] == 0) {
        return TERMTYPE_UNSET;
    }
    if (cur_term != nullptr) {
        del_curterm(cur_term); // the entry loaded before
    }
    // An entry that is found but refused is a hard-copy terminal.
    int found = 0;
    if (setupterm(name, STDOUT_FILENO, &found) != OK) {
        return found == 1 ? TERMTYPE_NO_CURSOR : TERMTYPE_UNKNOWN;
    }
    // "cup" is the cursor address; "dumb" and other generic entries have
    // none.
    const char* cup = capability("cup");
    if (cup == nullptr || flag("hc") || flag("gn")) {
        return TERMTYPE_NO_CURSOR;
    }
    std::memset(caps, 0, sizeof *caps);
    for (uint16_t i = 0; i < TERMTYPE_CELLS; ++i) {
        caps->moveTo[i] = keepWith(caps, cup, i / TERMTYPE_COLUMNS, i % TERMTYPE_COLUMNS);
        if (caps->moveTo[i].length == 0) {
            return TERMTYPE_NO_CURSOR;
        }
    }
    const char* hpa = capability("hpa");
    for (uint8_t c = 0; c < TERMTYPE_COLUMNS; ++c) {
        caps->column[c] = keepWith(caps, hpa, c);
    }
    caps->reset = keep(caps, capability("sgr0"));
    if (caps->reset.length > 0) {
        // Without a way to turn them off, attributes are never turned on.
        caps->bold = keep(caps, capability("bold"));
        caps->reverse = keep(caps, capability("rev"));
        loadColours(caps);
    }
    caps->acsOn = keep(caps, capability("smacs"));
    caps->acsOff = keep(caps, capability("rmacs"));
    caps->acsEnable = keep(caps, capability("enacs"));
    loadAcs(caps);
    caps->insertOne = keep(caps, capability("ich1"));
    if (caps->insertOne.length == 0) {
        caps->insertOne = keepWith(caps, capability("ich"), 1);
    }
    caps->insertOn = keep(caps, capability("smir"));
    caps->insertOff = keep(caps, capability("rmir"));
    if (caps->insertOn.length == 0 || caps->insertOff.length == 0) {
        caps->insertOn = caps->insertOff = TERMTYPE_String{};
    }
    caps->clear = keep(caps, capability("clear"));
    caps->hideCursor = keep(caps, capability("civis"));
    caps->showCursor = keep(caps, capability("cnorm"));
    if (caps->hideCursor.length == 0 || caps->showCursor.length == 0) {
        caps->hideCursor = caps->showCursor = TERMTYPE_String{};
    }
    caps->screenOn = keep(caps, capability("smcup"));
    caps->screenOff = keep(caps, capability("rmcup"));
    if (caps->screenOn.length == 0 || caps->screenOff.length == 0) {
        caps->screenOn = caps->screenOff = TERMTYPE_String{};
    }
    caps->cornerScrolls = flag("am") && !flag("xenl") ? 1 : 0;
    caps->moveInModes = flag("msgr") ? 1 : 0;
    caps->clearsInColour = flag("bce") ? 1 : 0;
    return TERMTYPE_USABLE;
}

uint32_t termtype_EnterText(const TERMTYPE_Caps* caps, bool acs, char* out) {
    uint32_t n = termtype_Put(caps, caps->screenOn, out, 0);
    n = termtype_Put(caps, caps->hideCursor, out, n);
    if (acs) {
        n = termtype_Put(caps, caps->acsEnable, out, n);
    }
    n = termtype_Put(caps, caps->reset, out, n);
    return termtype_Put(caps, caps->clear, out, n);
}

uint32_t termtype_LeaveText(const TERMTYPE_Caps* caps, uint16_t rows, char* out) {
    uint32_t n = termtype_Put(caps, caps->reset, out, 0);
    if (caps->screenOff.length == 0) {
        n = termtype_Put(caps, caps->clear, out, n);
        const char* cup = capability("cup");
        if (cup != nullptr && rows > 0) {
            n += expand(tiparm(cup, rows - 1, 0), out + n, TERMTYPE_MAX_STRING);
        }
    }
    n = termtype_Put(caps, caps->showCursor, out, n);
    return termtype_Put(caps, caps->screenOff, out, n);
}
