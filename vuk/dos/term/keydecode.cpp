// The key decoder: terminal bytes in, PC keys out (see keydecode.h).
#include "vuk/dos/term/keydecode.h"

#include "vuk/dos/host/pckeys.h"

namespace {

enum Phase : uint8_t {
    IDLE,  // between keys
    ESC,   // an Esc came; the next byte tells a key from a sequence
    CSI,   // "Esc [" and what follows, up to the final byte
    LINUX, // "Esc [ [": the Linux console's PCKEY_F1 to F5
    SS3,   // "Esc O": one letter follows
};

} // namespace

void keydec_Reset(KEYDEC_State* state) {
    *state = KEYDEC_State{};
}

bool keydec_Pending(const KEYDEC_State* state) {
    return state->phase != IDLE;
}

static uint8_t put(KEYDEC_Key* out, uint8_t n, uint8_t character, uint8_t scan) {
    out[n].character = character;
    out[n].scan = scan;
    return static_cast<uint8_t>(n + 1);
}

static uint8_t put(KEYDEC_Key* out, uint8_t n, PCKEY_Key key) {
    return put(out, n, key.character, key.scan);
}

static uint8_t putExtended(KEYDEC_Key* out, uint8_t n, uint8_t scan) {
    return scan == 0 ? n : put(out, n, 0, scan);
}

// A byte met between keys.
static uint8_t idleByte(KEYDEC_State* state, uint8_t byte, KEYDEC_Key* out, uint8_t n) {
    if (state->skip > 0) {
        if ((byte & 0xC0) == 0x80) {
            --state->skip;
            return n;
        }
        state->skip = 0; // a character cut short; this byte stands alone
    }
    if (byte == 27) {
        state->phase = ESC;
        return n;
    }
    if (byte < 128) {
        return put(out, n, pckey_OfAscii(byte));
    }
    // A UTF-8 character has no PC key: swallow it whole.
    if (byte >= 0xC2 && byte <= 0xDF) {
        state->skip = 1;
    } else if (byte >= 0xE0 && byte <= 0xEF) {
        state->skip = 2;
    } else if (byte >= 0xF0 && byte <= 0xF4) {
        state->skip = 3;
    }
    return n;
}

static uint8_t tildeKey(uint16_t param) {
    switch (param) {
    case 1:
    case 7:
        return PCKEY_HOME;
    case 2:
        return PCKEY_INSERT;
    case 3:
        return PCKEY_DELETE;
    case 4:
    case 8:
        return PCKEY_END;
    case 5:
        return PCKEY_PGUP;
    case 6:
        return PCKEY_PGDN;
    default:
        break;
    }
    if (param >= 11 && param <= 15) {
        return static_cast<uint8_t>(PCKEY_F1 + param - 11);
    }
    if (param >= 17 && param <= 21) {
        return static_cast<uint8_t>(PCKEY_F1 + 5 + param - 17);
    }
    return 0;
}

// The key named by the letter that ends "Esc [ ..." or "Esc O"; modifier
// parameters ("Esc [ 1 ; 5 A") are ignored.
static uint8_t letterKey(uint8_t letter) {
    switch (letter) {
    case 'A':
        return PCKEY_UP;
    case 'B':
        return PCKEY_DOWN;
    case 'C':
        return PCKEY_RIGHT;
    case 'D':
        return PCKEY_LEFT;
    case 'H':
        return PCKEY_HOME;
    case 'F':
        return PCKEY_END;
    case 'P':
    case 'Q':
    case 'R':
    case 'S':
        return static_cast<uint8_t>(PCKEY_F1 + letter - 'P');
    default:
        return 0;
    }
}

static uint8_t csiByte(KEYDEC_State* state, uint8_t byte, KEYDEC_Key* out, uint8_t n) {
    if (byte >= '0' && byte <= '9') {
        if (state->params <= 1) {
            state->params = 1;
            const uint16_t next = static_cast<uint16_t>(state->param * 10 + (byte - '0'));
            state->param = next > 999 ? 999 : next;
        }
        return n;
    }
    if (byte == ';' || byte == ':') {
        state->params = 2;
        return n;
    }
    if (byte == '[' && state->params == 0 && state->odd == 0) {
        state->phase = LINUX;
        return n;
    }
    if ((byte >= 0x20 && byte <= 0x2F) || (byte >= 0x3C && byte <= 0x3F)) {
        state->odd = 1; // private or intermediate bytes: no key of ours
        return n;
    }
    if (byte >= 0x40 && byte <= 0x7E) {
        const bool plain = state->odd == 0;
        const uint16_t param = state->param;
        keydec_Reset(state);
        if (!plain) {
            return n;
        }
        if (byte == '~') {
            return putExtended(out, n, tildeKey(param));
        }
        if (byte == 'Z') {
            return put(out, n, 0, PCKEY_SHIFT_TAB);
        }
        return putExtended(out, n, letterKey(byte));
    }
    // A control byte or a high byte inside a sequence: the sequence is
    // broken off and the byte counts on its own.
    keydec_Reset(state);
    return idleByte(state, byte, out, n);
}

uint8_t keydec_Feed(KEYDEC_State* state, uint8_t byte, KEYDEC_Key* out) {
    switch (state->phase) {
    case ESC:
        if (byte == '[') {
            state->phase = CSI;
            return 0;
        }
        if (byte == 'O') {
            state->phase = SS3;
            return 0;
        }
        state->phase = IDLE;
        if (pckey_AltScan(byte) != 0) {
            return put(out, 0, 0, pckey_AltScan(byte));
        }
        return idleByte(state, byte, out, put(out, 0, 27, PCKEY_ESC));
    case CSI:
        return csiByte(state, byte, out, 0);
    case LINUX:
        keydec_Reset(state);
        if (byte >= 'A' && byte <= 'E') {
            return put(out, 0, 0, static_cast<uint8_t>(PCKEY_F1 + byte - 'A'));
        }
        return idleByte(state, byte, out, 0);
    case SS3:
        keydec_Reset(state);
        if (byte >= 0x40 && byte <= 0x7E) {
            return putExtended(out, 0, letterKey(byte));
        }
        return idleByte(state, byte, out, 0);
    default:
        return idleByte(state, byte, out, 0);
    }
}

uint8_t keydec_Flush(KEYDEC_State* state, KEYDEC_Key* out) {
    const KEYDEC_State was = *state;
    keydec_Reset(state);
    switch (was.phase) {
    case ESC:
        return put(out, 0, 27, PCKEY_ESC);
    case CSI:
        if (was.params == 0 && was.odd == 0) {
            return put(out, put(out, 0, 27, PCKEY_ESC), '[', pckey_ScanOf('['));
        }
        return 0;
    case SS3:
        return put(out, 0, 0, pckey_AltScan('O'));
    default:
        return 0;
    }
}
