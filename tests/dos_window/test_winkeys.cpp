// The window's key presses and typed text as PC keys, against the keys
// that DOS hands out for them.
#include <gtest/gtest.h>

#include "vuk/dos/window/winkeys.h"

namespace {

// Each row passes one key and modifier state to winkeys_OfPress, which answers whether the press
// alone gives a DOS key; where it answers false, the row's character and scan are placeholders
// that nothing compares.
TEST(WinKeys, PressesOfKeysThatTypeNoTextAreDosKeys) {
    struct Case {
        SDL_Keycode key;
        uint16_t mod;
        bool typed;
        uint8_t character, scan;
    };
    // A character of 0 marks a key told apart by its scan code alone. Tab and Shift+Tab share scan
    // 15 (0x0F) and differ only in the character, 9 against 0. Ctrl with a letter gives the
    // letter's place in the alphabet, so Ctrl+Z is 26, and Ctrl+[ gives the same pair as Escape,
    // 27 and 1.
    const Case cases[] = {
        {SDLK_LEFT, 0, true, 0, 75},
        {SDLK_RIGHT, 0, true, 0, 77},
        {SDLK_UP, 0, true, 0, 72},
        {SDLK_DOWN, 0, true, 0, 80},
        {SDLK_HOME, 0, true, 0, 71},
        {SDLK_END, 0, true, 0, 79},
        {SDLK_PAGEUP, 0, true, 0, 73},
        {SDLK_PAGEDOWN, 0, true, 0, 81},
        {SDLK_INSERT, 0, true, 0, 82},
        {SDLK_DELETE, 0, true, 0, 83},
        {SDLK_F1, 0, true, 0, 59},
        {SDLK_F10, 0, true, 0, 68},
        {SDLK_F11, 0, true, 0, 133},
        {SDLK_F12, 0, true, 0, 134},
        {SDLK_ESCAPE, 0, true, 27, 1},
        {SDLK_RETURN, 0, true, 13, 0x1C},
        {SDLK_KP_ENTER, 0, true, 13, 0x1C},
        {SDLK_BACKSPACE, 0, true, 8, 0x0E},
        {SDLK_TAB, 0, true, 9, 0x0F},
        {SDLK_TAB, KMOD_LSHIFT, true, 0, 15},
        {SDLK_a, KMOD_LCTRL, true, 1, 0x1E},
        {SDLK_z, KMOD_RCTRL, true, 26, 0x2C},
        {SDLK_LEFTBRACKET, KMOD_LCTRL, true, 27, 1},
        {SDLK_x, KMOD_LALT, true, 0, 45},
        {SDLK_1, KMOD_LALT, true, 0, 120},
        {SDLK_EQUALS, KMOD_LALT, true, 0, 131},
        // With Num Lock the keypad types digits (text); without, it moves.
        {SDLK_KP_4, 0, true, 0, 75},
        {SDLK_KP_4, KMOD_NUM, false, 0, 0},
        {SDLK_KP_PERIOD, 0, true, 0, 83},
        // Keys that type text come as text; AltGr (right Alt) types text.
        {SDLK_a, 0, false, 0, 0},
        {SDLK_a, KMOD_LSHIFT, false, 0, 0},
        {SDLK_q, KMOD_RALT, false, 0, 0},
        {SDLK_LSHIFT, KMOD_LSHIFT, false, 0, 0},
    };
    for (const Case& c : cases) {
        // No row expects 0xEE, so a field that the call reports as set but leaves untouched fails
        // the comparison.
        PCKEY_Key key{0xEE, 0xEE};
        const bool typed = winkeys_OfPress(c.key, c.mod, &key);
        EXPECT_EQ(typed, c.typed) << SDL_GetKeyName(c.key) << " mod " << c.mod;
        if (c.typed && typed) {
            EXPECT_EQ(key.character, c.character) << SDL_GetKeyName(c.key) << " mod " << c.mod;
            EXPECT_EQ(key.scan, c.scan) << SDL_GetKeyName(c.key) << " mod " << c.mod;
        }
    }
    // Ctrl and left Alt presses already give a key above, so text arriving with them must count as
    // taken or one press could type twice. Right Alt with Shift still types text.
    EXPECT_TRUE(winkeys_TextTaken(KMOD_LCTRL));
    EXPECT_TRUE(winkeys_TextTaken(KMOD_LALT));
    EXPECT_FALSE(winkeys_TextTaken(KMOD_RALT | KMOD_LSHIFT));
}

TEST(WinKeys, TextBecomesCodePageCharactersWithTheirKeys) {
    struct Case {
        const char* text;
        std::vector<PCKEY_Key> keys;
    };
    // Scan 0 goes with characters that have no key of their own here. The euro literal is split
    // because b is a hex digit and would otherwise join the \xAC escape.
    const Case cases[] = {
        {"a", {{'a', 0x1E}}},
        {"Z!", {{'Z', 0x2C}, {'!', 0x02}}},
        {" ", {{' ', 0x39}}},
        {"\xC3\xA9", {{130, 0}}},     // e acute
        {"\xE2\x96\x91", {{176, 0}}}, // light shade
        {"\xC2\xA0", {{255, 0}}},     // no-break space
        {"\xE2\x98\xBA", {{1, 0}}},   // smiling face
        {"\xE2\x82\xAC"
         "b",
         {{'b', 0x30}}},          // the euro sign has no code
        {"\xF0\x9F\x98\x80", {}}, // nor has an emoji
        {"\xC3", {}},             // a cut sequence
    };
    for (const Case& c : cases) {
        PCKEY_Key keys[8];
        const uint32_t n = pckey_OfText(c.text, keys, 8);
        // This has to stop the test on a mismatch, since the loop below indexes the expected keys
        // up to n.
        ASSERT_EQ(n, c.keys.size()) << c.text;
        for (uint32_t i = 0; i < n; ++i) {
            EXPECT_EQ(keys[i].character, c.keys[i].character) << c.text << " key " << i;
            EXPECT_EQ(keys[i].scan, c.keys[i].scan) << c.text << " key " << i;
        }
    }
    // The result counts the keys stored, 1 here, not the 3 that the text holds.
    PCKEY_Key one[1];
    EXPECT_EQ(pckey_OfText("abc", one, 1), 1u) << "no more keys than there is room for";
}

} // namespace
