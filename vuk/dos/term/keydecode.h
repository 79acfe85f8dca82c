// Turns the bytes that a terminal sends for key presses into the keys of a
// PC keyboard as DOS hands them out: a character code and the key's scan
// code (set 1 make code). Keys that DOS delivers as two bytes (arrows,
// Home, End, PgUp, PgDn, Insert, Delete, F1 to F10, Alt with a letter or a
// digit row key) come out with character 0 and their scan code.
//
// A lone Esc and the start of an escape sequence begin with the same byte,
// so an Esc is held until the next byte shows which it is, or until the
// caller decides that no more bytes are coming (keydec_Flush after a short
// timeout). Sequences of no known key are swallowed whole.
#ifndef VUK_DOS_TERM_KEYDECODE_H
#define VUK_DOS_TERM_KEYDECODE_H

#include <cstdint>

#include "vuk/dos/host/pckeys.h"

// One key press, as the PC keyboard and DOS give it.
typedef PCKEY_Key KEYDEC_Key;

// Decoder state, in the caller's storage; all zero is the idle state.
struct KEYDEC_State {
    uint8_t phase;  // where in a sequence the decoder stands
    uint8_t skip;   // UTF-8 continuation bytes still to swallow
    uint16_t param; // first number of a control sequence so far
    uint8_t params; // numbers begun (1 once a digit came, 2 after ';')
    uint8_t odd;    // the sequence has bytes no key sequence has
};

enum {
    KEYDEC_MAX_KEYS = 2, // keys that one byte (or one flush) can complete
};

void keydec_Reset(KEYDEC_State* state);

// Takes one byte; writes the keys that it completes to `out` (room for
// KEYDEC_MAX_KEYS) and returns how many.
uint8_t keydec_Feed(KEYDEC_State* state, uint8_t byte, KEYDEC_Key* out);

// No more bytes came in time: a held Esc is a key of its own, "Esc [" is
// that Esc and "[" as typed, "Esc O" is Alt-O, and a longer sequence cut
// short is dropped.
uint8_t keydec_Flush(KEYDEC_State* state, KEYDEC_Key* out);

// True while an Esc or a sequence is held, so the caller knows to time out.
bool keydec_Pending(const KEYDEC_State* state);

#endif
