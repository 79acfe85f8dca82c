// The key decoder: byte sequences as terminals send them, and the PC keys
// that DOS would hand the program for them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vuk/dos/term/keydecode.h"
#include "vuk/vuk.h"

namespace {

// Two keys are equal only when both bytes match, so a right character with a wrong scan code still
// fails a case.
struct Key {
    uint8_t character;
    uint8_t scan;
    bool operator==(const Key& other) const {
        return character == other.character && scan == other.scan;
    }
};

// The casts to int make a failed comparison print numbers. A uint8_t would be streamed as a raw
// character, and Esc (27) would then put a control byte in the test log.
std::ostream& operator<<(std::ostream& out, const Key& key) {
    return out << "(" << int(key.character) << ", " << int(key.scan) << ")";
}

// Feeds the bytes one at a time, then (if asked) gives up waiting for more.
std::vector<Key> decode(const std::string& bytes, bool flush) {
    // Each call starts from a zeroed state, so a sequence left unfinished by one case can't leak
    // into the next.
    KEYDEC_State state{};
    std::vector<Key> keys;
    // One byte can complete more than one key: in "\x1b," the comma settles the held Esc and is a
    // key itself. The buffer is reused for each byte, so the first n entries are copied out before
    // the next feed.
    KEYDEC_Key out[KEYDEC_MAX_KEYS];
    for (char c : bytes) {
        const uint8_t n = keydec_Feed(&state, static_cast<uint8_t>(c), out);
        for (uint8_t i = 0; i < n; ++i) {
            keys.push_back({out[i].character, out[i].scan});
        }
    }
    if (flush) {
        const uint8_t n = keydec_Flush(&state, out);
        for (uint8_t i = 0; i < n; ++i) {
            keys.push_back({out[i].character, out[i].scan});
        }
        // This holds for every flushed input, including sequences that are dropped without giving
        // a key.
        EXPECT_FALSE(keydec_Pending(&state));
    }
    return keys;
}

// Two-byte keys: character 0 and the scan code.
Key ext(uint8_t scan) {
    return {0, scan};
}

struct Case {
    const char* name;
    // A string built from a plain literal ends at its first zero byte, so the Ctrl-@ case uses the
    // count-and-character constructor instead.
    std::string bytes;
    std::vector<Key> keys; // with no flush: what the bytes alone complete
};

// Some literals are split because a hex escape takes in every hex digit that follows: "\x1b1"
// would be read as the single escape 1b1, while "\x1b" "1" is Esc and then the digit.
const Case cases[] = {
    {"letters keep their case", "aQ", {{'a', 0x1E}, {'Q', 0x10}}},
    {"digits and space", "19 ", {{'1', 0x02}, {'9', 0x0A}, {' ', 0x39}}},
    {"shifted punctuation is its key", "!~?", {{'!', 0x02}, {'~', 0x29}, {'?', 0x35}}},
    {"Enter, Tab, Backspace as DEL or BS",
     "\r\t\x7f\b",
     {{13, 0x1C}, {9, 0x0F}, {8, 0x0E}, {8, 0x0E}}},
    {"Ctrl letters are their letter's key",
     std::string("\x01\x1a\x03"),
     {{1, 0x1E}, {26, 0x2C}, {3, 0x2E}}},
    {"Ctrl-@ is DOS's two-byte key 3", std::string(1, '\0'), {ext(3)}},
    {"arrows, both cursor modes",
     "\x1b[A\x1b[B\x1b[C\x1b[D\x1bOA\x1bOD",
     {ext(72), ext(80), ext(77), ext(75), ext(72), ext(75)}},
    {"Home and End, every form",
     "\x1b[H\x1b[F\x1bOH\x1bOF\x1b[1~\x1b[4~\x1b[7~\x1b[8~",
     {ext(71), ext(79), ext(71), ext(79), ext(71), ext(79), ext(71), ext(79)}},
    {"Insert, Delete, PgUp, PgDn",
     "\x1b[2~\x1b[3~\x1b[5~\x1b[6~",
     {ext(82), ext(83), ext(73), ext(81)}},
    {"F1 to F4 as SS3, rxvt and Linux console forms",
     "\x1bOP\x1bOQ\x1bOR\x1bOS\x1b[11~\x1b[14~\x1b[[A\x1b[[E",
     {ext(59), ext(60), ext(61), ext(62), ext(59), ext(62), ext(59), ext(63)}},
    {"F5 to F10",
     "\x1b[15~\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~",
     {ext(63), ext(64), ext(65), ext(66), ext(67), ext(68)}},
    {"modifiers are ignored", "\x1b[1;5C\x1b[3;2~\x1b[1;2P", {ext(77), ext(83), ext(59)}},
    {"Shift-Tab is DOS's two-byte 15", "\x1b[Z", {ext(15)}},
    {"keys without a PC code are swallowed whole", "\x1b[24~\x1b[?1;2c\x1b[200~\x1bOp\x1b[E", {}},
    {"UTF-8 characters are swallowed whole",
     "\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80x",
     {{'x', 0x2D}}},
    {"a stray continuation byte is dropped", "\xa9y", {{'y', 0x15}}},
    {"a cut UTF-8 character leaves the next key alone",
     "\xe2"
     "a",
     {{'a', 0x1E}}},
    {"Alt with letters and digit row keys: DOS's two-byte keys",
     "\x1bq\x1bK\x1b"
     "1\x1b"
     "0\x1b=",
     {ext(0x10), ext(0x25), ext(120), ext(129), ext(131)}},
    {"Esc then another key: the Esc, then the key",
     "\x1b,\x1b ",
     {{27, 0x01}, {',', 0x33}, {27, 0x01}, {' ', 0x39}}},
    {"Esc Esc: the first is a key, the second waits", "\x1b\x1b[A", {{27, 0x01}, ext(72)}},
    {"a sequence broken by a control byte: the byte counts", "\x1b[1\x03", {{3, 0x2E}}},
    {"a sequence broken by Esc starts anew", "\x1b[1\x1b[B", {ext(80)}},
    {"overlong numbers do not overflow", "\x1b[99999999999~\x1b[3~", {ext(83)}},
};

// The first run shows that the bytes alone yield the keys, with no timeout needed. The second must
// give the same list, so a flush may not add a key.
TEST(KeyDecode, CompleteSequences) {
    for (const Case& c : cases) {
        EXPECT_EQ(decode(c.bytes, false), c.keys) << c.name;
        // Nothing is left half-done after a complete sequence.
        EXPECT_EQ(decode(c.bytes, true), c.keys) << c.name;
    }
}

TEST(KeyDecode, HeldUntilTimeout) {
    // These inputs stop where more bytes could still follow. The keys are those expected after the
    // flush: Esc [ falls back to two keys, Esc O to one Alt key, and "\x1b[1;" to none.
    const struct {
        const char* name;
        std::string bytes;
        std::vector<Key> keys;
    } held[] = {
        {"a lone Esc", "\x1b", {{27, 0x01}}},
        {"Esc [ as typed", "\x1b[", {{27, 0x01}, {'[', 0x1A}}},
        {"Esc O as Alt-O", "\x1bO", {ext(0x18)}},
        {"a longer sequence cut short is dropped", "\x1b[1;", {}},
        {"Esc after a key", "x\x1b", {{'x', 0x2D}, {27, 0x01}}},
    };
    for (const auto& c : held) {
        // The bytes are fed by hand because decode() keeps its state to itself, and the pending
        // check has to come before any flush. The keys are then checked by a separate decode()
        // run.
        KEYDEC_State state{};
        KEYDEC_Key out[KEYDEC_MAX_KEYS];
        for (char b : c.bytes) {
            keydec_Feed(&state, static_cast<uint8_t>(b), out);
        }
        EXPECT_TRUE(keydec_Pending(&state)) << c.name;
        EXPECT_EQ(decode(c.bytes, true), c.keys) << c.name;
    }
}

// A key's make code, turned into its break code at port 60h, must let the
// DOS build's key-release check clear the key it stands for.
TEST(KeyDecode, ScanCodesMatchTheKeyReleaseTable) {
    const std::string unshifted = "abcdefghijklmnopqrstuvwxyz0123456789-=[];'`\\,./";
    for (char c : unshifted) {
        // The table holds capitals for letters, so 'a' (97) is compared as 'A' (65). Digits and
        // punctuation are compared unchanged.
        const uint8_t upper = static_cast<uint8_t>(c >= 'a' && c <= 'z' ? c - 32 : c);
        // The mask keeps the low six bits, so make and break codes pick the same entry: 'a' has
        // make code 0x1E and break code 0x9E, and both give index 0x1E.
        EXPECT_EQ(VUK__ScanToKey[pckey_ScanOf(static_cast<uint8_t>(c)) & 0x3F], upper)
            << "key " << c;
    }
    // Characters with no key of their own give 0. This is separate from the terminal's DEL byte,
    // also 127, which the decoder reports as Backspace with character 8.
    EXPECT_EQ(pckey_ScanOf(31), 0);
    EXPECT_EQ(pckey_ScanOf(127), 0);
}

} // namespace
