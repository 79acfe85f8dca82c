// The key decoder: terminal bytes in, PC keys out (see keydecode.h).
#include "vuk/dos/term/keydecode.h"

namespace {

enum Phase : uint8_t {
    IDLE,  // between keys
    ESC,   // an Esc came; the next byte tells a key from a sequence
    CSI,   // "Esc [" and what follows, up to the final byte
    LINUX, // "Esc [ [": the Linux console's F1 to F5
    SS3,   // "Esc O": one letter follows
};

// Make codes of the two-byte keys.
enum : uint8_t {
    F1 = 59,
    HOME = 71,
    UP = 72,
    PGUP = 73,
    LEFT = 75,
    RIGHT = 77,
    END = 79,
    DOWN = 80,
    PGDN = 81,
    INSERT = 82,
    DELETE = 83,
    SHIFT_TAB = 15,
    ESC_SCAN = 1,
};

} // namespace

// Scan codes by ASCII character from 32 (space) to 126: the key that types
// it on a US keyboard, shifted or not.
static const uint8_t scanOfPrintable[95] = {
    0x39, 0x02, 0x28, 0x04, 0x05, 0x06, 0x08, 0x28, // space ! " # $ % & '
    0x0A, 0x0B, 0x09, 0x0D, 0x33, 0x0C, 0x34, 0x35, // ( ) * + , - . /
    0x0B, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, // 0 to 7
    0x09, 0x0A, 0x27, 0x27, 0x33, 0x0D, 0x34, 0x35, // 8 9 : ; < = > ?
    0x03, 0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, // @ A to G
    0x23, 0x17, 0x24, 0x25, 0x26, 0x32, 0x31, 0x18, // H to O
    0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, // P to W
    0x2D, 0x15, 0x2C, 0x1A, 0x2B, 0x1B, 0x07, 0x0C, // X Y Z [ \ ] ^ _
    0x29, 0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, // ` a to g
    0x23, 0x17, 0x24, 0x25, 0x26, 0x32, 0x31, 0x18, // h to o
    0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, // p to w
    0x2D, 0x15, 0x2C, 0x1A, 0x2B, 0x1B, 0x29,       // x y z { | } ~
};

uint8_t keydec_ScanOf(uint8_t character) {
    if (character >= 32 && character <= 126) {
        return scanOfPrintable[character - 32];
    }
    return 0;
}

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

static uint8_t putExtended(KEYDEC_Key* out, uint8_t n, uint8_t scan) {
    return scan == 0 ? n : put(out, n, 0, scan);
}

// A control character, Backspace as DEL, or a printable byte: one key.
static uint8_t plainKey(uint8_t byte, KEYDEC_Key* out, uint8_t n) {
    switch (byte) {
    case 0: // Ctrl-@, which DOS gives as the two-byte key 3
        return put(out, n, 0, 3);
    case 8:
    case 127:
        return put(out, n, 8, 0x0E);
    case 9:
        return put(out, n, 9, 0x0F);
    case 10:
    case 13:
        return put(out, n, byte, 0x1C);
    case 28:
        return put(out, n, 28, 0x2B);
    case 29:
        return put(out, n, 29, 0x1B);
    case 30:
        return put(out, n, 30, 0x07);
    case 31:
        return put(out, n, 31, 0x0C);
    default:
        break;
    }
    if (byte < 32) { // Ctrl-A to Ctrl-Z: the letter's key
        return put(out, n, byte, keydec_ScanOf(static_cast<uint8_t>(byte + 64)));
    }
    return put(out, n, byte, keydec_ScanOf(byte));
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
        return plainKey(byte, out, n);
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

// Terminals send Alt and a key as Esc and the key; DOS gives Alt with a
// letter or a digit row key as a two-byte key: 0, then the letter's scan
// code, or 120 to 131 for 1 to 9, 0, minus and equals. 0 for other keys.
static uint8_t altKey(uint8_t byte) {
    if ((byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z')) {
        return keydec_ScanOf(byte);
    }
    if (byte >= '1' && byte <= '9') {
        return static_cast<uint8_t>(120 + byte - '1');
    }
    switch (byte) {
    case '0':
        return 129;
    case '-':
        return 130;
    case '=':
        return 131;
    default:
        return 0;
    }
}

static uint8_t tildeKey(uint16_t param) {
    switch (param) {
    case 1:
    case 7:
        return HOME;
    case 2:
        return INSERT;
    case 3:
        return DELETE;
    case 4:
    case 8:
        return END;
    case 5:
        return PGUP;
    case 6:
        return PGDN;
    default:
        break;
    }
    if (param >= 11 && param <= 15) {
        return static_cast<uint8_t>(F1 + param - 11);
    }
    if (param >= 17 && param <= 21) {
        return static_cast<uint8_t>(F1 + 5 + param - 17);
    }
    return 0;
}

// The key named by the letter that ends "Esc [ ..." or "Esc O"; modifier
// parameters ("Esc [ 1 ; 5 A") are ignored.
static uint8_t letterKey(uint8_t letter) {
    switch (letter) {
    case 'A':
        return UP;
    case 'B':
        return DOWN;
    case 'C':
        return RIGHT;
    case 'D':
        return LEFT;
    case 'H':
        return HOME;
    case 'F':
        return END;
    case 'P':
    case 'Q':
    case 'R':
    case 'S':
        return static_cast<uint8_t>(F1 + letter - 'P');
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
            return put(out, n, 0, SHIFT_TAB);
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
        if (altKey(byte) != 0) {
            return put(out, 0, 0, altKey(byte));
        }
        return idleByte(state, byte, out, put(out, 0, 27, ESC_SCAN));
    case CSI:
        return csiByte(state, byte, out, 0);
    case LINUX:
        keydec_Reset(state);
        if (byte >= 'A' && byte <= 'E') {
            return put(out, 0, 0, static_cast<uint8_t>(F1 + byte - 'A'));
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
        return put(out, 0, 27, ESC_SCAN);
    case CSI:
        if (was.params == 0 && was.odd == 0) {
            return put(out, put(out, 0, 27, ESC_SCAN), '[', keydec_ScanOf('['));
        }
        return 0;
    case SS3:
        return put(out, 0, 0, altKey('O'));
    default:
        return 0;
    }
}
