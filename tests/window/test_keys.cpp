// The key readers over key events queued with SDL_PushEvent, headless on
// SDL's dummy video driver. Modifier state needs real keyboard events; it is
// tested on a real X display (test_window_x11.cpp).
#include <gtest/gtest.h>

#include "tests/window/window_test.h"

namespace {

class Keys : public ::testing::Test {
  protected:
    void SetUp() override { openHeadlessWindow(); }
    void TearDown() override { VUK_Finish(); }
};

} // namespace

// The unshifted key code, and only codes up to 127.
TEST_F(Keys, DeliversKeyCodesUpTo127Only) {
    struct Case {
        SDL_Scancode scancode;
        uint8_t key;
    };
    const Case cases[] = {
        {SDL_SCANCODE_A, 'a'},       {SDL_SCANCODE_Z, 'z'},     {SDL_SCANCODE_0, '0'},
        {SDL_SCANCODE_9, '9'},       {SDL_SCANCODE_SPACE, 32},  {SDL_SCANCODE_RETURN, 13},
        {SDL_SCANCODE_BACKSPACE, 8}, {SDL_SCANCODE_TAB, 9},     {SDL_SCANCODE_DELETE, 127},
        {SDL_SCANCODE_ESCAPE, 27},   {SDL_SCANCODE_F1, 0},      {SDL_SCANCODE_F12, 0},
        {SDL_SCANCODE_RIGHT, 0},     {SDL_SCANCODE_UP, 0},      {SDL_SCANCODE_KP_1, 0},
        {SDL_SCANCODE_KP_ENTER, 0},  {SDL_SCANCODE_LSHIFT, 0},  {SDL_SCANCODE_RCTRL, 0},
        {SDL_SCANCODE_CAPSLOCK, 0},  {SDL_SCANCODE_UNKNOWN, 0},
    };
    for (const Case& c : cases) {
        pressAndRelease(c.scancode);
        EXPECT_EQ(VUK_GetKey(), c.key) << SDL_GetScancodeName(c.scancode);
        EXPECT_EQ(VUK_GetKey(), 0) << SDL_GetScancodeName(c.scancode);
    }
}

// Neither a key without a scancode or a key code nor one above 127 removes a
// pending key.
TEST_F(Keys, UndeliveredKeysLeaveThePendingKey) {
    ASSERT_EQ(SDL_GetKeyFromScancode(SDL_SCANCODE_INTERNATIONAL1), 0);
    pushKey(SDL_SCANCODE_A, true);
    pushKey(SDL_SCANCODE_UNKNOWN, true);
    pushKey(SDL_SCANCODE_INTERNATIONAL1, true);
    pushKey(SDL_SCANCODE_F1, true);
    pushKey(SDL_SCANCODE_LSHIFT, true, false, KMOD_LSHIFT);
    EXPECT_EQ(VUK_GetKey(), 'a');
}

TEST_F(Keys, ShiftWithALetterStillDeliversLowerCase) {
    pushKey(SDL_SCANCODE_LSHIFT, true, false, KMOD_LSHIFT);
    pushKey(SDL_SCANCODE_G, true, false, KMOD_LSHIFT);
    EXPECT_EQ(VUK_GetKey(), 'g');
    EXPECT_EQ(VUK_GetKeyDown(), 'G');
}

TEST_F(Keys, PressAndReleaseBetweenCallsIsReturnedAndStaysDown) {
    pressAndRelease(SDL_SCANCODE_Q);
    EXPECT_EQ(VUK_GetKey(), 'q');
    // Its release was pumped before the take, so it does not count.
    EXPECT_EQ(VUK_GetKeyDown(), 'Q');
    EXPECT_EQ(VUK_GetKeyDown(), 'Q');
    // The next release of it does.
    pushKey(SDL_SCANCODE_Q, false);
    EXPECT_EQ(VUK_GetKeyDown(), 0);
}

TEST_F(Keys, KeyDownUntilTheReleaseOfTheTakenKey) {
    pushKey(SDL_SCANCODE_1, true);
    EXPECT_EQ(VUK_GetKeyDown(), '1'); // takes the press
    EXPECT_EQ(VUK_GetKey(), 0);       // once only
    EXPECT_EQ(VUK_GetKeyDown(), '1');
    pushKey(SDL_SCANCODE_2, false); // another key's release does not count
    EXPECT_EQ(VUK_GetKeyDown(), '1');
    pushKey(SDL_SCANCODE_1, false);
    EXPECT_EQ(VUK_GetKeyDown(), 0);
}

TEST_F(Keys, OfTwoKeysBetweenCallsOnlyTheLaterIsReturned) {
    pressAndRelease(SDL_SCANCODE_A);
    pressAndRelease(SDL_SCANCODE_B);
    EXPECT_EQ(VUK_GetKey(), 'b');
    EXPECT_EQ(VUK_GetKey(), 0);
}

TEST_F(Keys, AnotherTakenKeyReplacesTheKeyDown) {
    pushKey(SDL_SCANCODE_A, true);
    EXPECT_EQ(VUK_GetKeyDown(), 'A');
    pushKey(SDL_SCANCODE_S, true);
    EXPECT_EQ(VUK_GetKeyDown(), 'S');
    pushKey(SDL_SCANCODE_A, false);
    EXPECT_EQ(VUK_GetKeyDown(), 'S');
}

TEST_F(Keys, HeldKeyIsReturnedOnceForThePressAndOnceForEachRepeat) {
    pushKey(SDL_SCANCODE_X, true);
    EXPECT_EQ(VUK_GetKey(), 'x');
    EXPECT_EQ(VUK_GetKey(), 0);
    EXPECT_EQ(VUK_GetKeyDown(), 'X');
    for (int i = 0; i < 3; ++i) {
        pushKey(SDL_SCANCODE_X, true, true);
        EXPECT_EQ(VUK_GetKey(), 'x') << i;
        EXPECT_EQ(VUK_GetKey(), 0) << i;
        EXPECT_EQ(VUK_GetKeyDown(), 'X') << i;
    }
    pushKey(SDL_SCANCODE_X, false);
    EXPECT_EQ(VUK_GetKeyDown(), 0);
}

TEST_F(Keys, PushedKeyIsReturnedUnlessAPressArrivesFirst) {
    VUK__PushKey('k');
    EXPECT_EQ(VUK_GetKey(), 'k');
    EXPECT_EQ(VUK__LastKey, 'k');
    VUK__PushKey('k');
    pressAndRelease(SDL_SCANCODE_W);
    EXPECT_EQ(VUK_GetKey(), 'w');
    EXPECT_EQ(VUK_GetKey(), 0);
}

// A quit request delivers no key and ends the pump: the key before it is
// pending, the one behind it is taken by the next refresh.
TEST_F(Keys, QuitDeliversNoKey) {
    pushKey(SDL_SCANCODE_M, true);
    pushQuit();
    pushKey(SDL_SCANCODE_N, true);
    EXPECT_EQ(VUK_GetKey(), 'm');
    EXPECT_EQ(VUK_GetKey(), 'n');
    pushQuit();
    EXPECT_EQ(VUK_GetKey(), 0);
}

// VUK_GetKeyEx: the cursor and function keys as their named codes, every
// other key as VUK_GetKey gives it; Delete is 127 for VUK_GetKey and its
// named code here.
TEST_F(Keys, GetKeyExGivesNamedCodesAndOtherwiseWhatGetKeyGives) {
    struct Case {
        SDL_Scancode scancode;
        uint16_t ex;
        uint8_t plain;
    };
    const Case cases[] = {
        {SDL_SCANCODE_UP, VUK_KEY_UP, 0},
        {SDL_SCANCODE_DOWN, VUK_KEY_DOWN, 0},
        {SDL_SCANCODE_LEFT, VUK_KEY_LEFT, 0},
        {SDL_SCANCODE_RIGHT, VUK_KEY_RIGHT, 0},
        {SDL_SCANCODE_HOME, VUK_KEY_HOME, 0},
        {SDL_SCANCODE_END, VUK_KEY_END, 0},
        {SDL_SCANCODE_PAGEUP, VUK_KEY_PAGEUP, 0},
        {SDL_SCANCODE_PAGEDOWN, VUK_KEY_PAGEDOWN, 0},
        {SDL_SCANCODE_INSERT, VUK_KEY_INSERT, 0},
        {SDL_SCANCODE_DELETE, VUK_KEY_DELETE, 127},
        {SDL_SCANCODE_F1, VUK_KEY_F1, 0},
        {SDL_SCANCODE_F10, VUK_KEY_F10, 0},
        {SDL_SCANCODE_F11, VUK_KEY_F11, 0},
        {SDL_SCANCODE_F12, VUK_KEY_F12, 0},
        {SDL_SCANCODE_A, 'a', 'a'},
        {SDL_SCANCODE_RETURN, 13, 13},
        {SDL_SCANCODE_ESCAPE, 27, 27},
        {SDL_SCANCODE_KP_8, 0, 0},
        {SDL_SCANCODE_LSHIFT, 0, 0},
    };
    for (const Case& c : cases) {
        pressAndRelease(c.scancode);
        EXPECT_EQ(VUK_GetKeyEx(), c.ex) << SDL_GetScancodeName(c.scancode);
        EXPECT_EQ(VUK_GetKeyEx(), 0) << SDL_GetScancodeName(c.scancode);
        pressAndRelease(c.scancode);
        EXPECT_EQ(VUK_GetKey(), c.plain) << SDL_GetScancodeName(c.scancode);
        VUK__PushKey(0);
    }
    // The values are the same in every build: 256 + the PC's code.
    EXPECT_EQ(VUK_KEY_LEFT, 256 + 75);
    EXPECT_EQ(VUK_KEY_F10, 256 + 68);
}

// Both readers see the latest press: a named key after a letter is the
// pending key of VUK_GetKeyEx, and taking it takes the letter too; a letter
// after a named key replaces it.
TEST_F(Keys, GetKeyExTakesTheLatestPress) {
    pressAndRelease(SDL_SCANCODE_A);
    pressAndRelease(SDL_SCANCODE_LEFT);
    EXPECT_EQ(VUK_GetKeyEx(), VUK_KEY_LEFT);
    EXPECT_EQ(VUK_GetKey(), 0);

    pressAndRelease(SDL_SCANCODE_UP);
    pressAndRelease(SDL_SCANCODE_B);
    EXPECT_EQ(VUK_GetKeyEx(), 'b');
    EXPECT_EQ(VUK_GetKeyEx(), 0);
    EXPECT_EQ(VUK_GetKeyDown(), 'B');

    // A key that delivers nothing leaves the pending named key.
    pressAndRelease(SDL_SCANCODE_DOWN);
    pressAndRelease(SDL_SCANCODE_LSHIFT);
    pressAndRelease(SDL_SCANCODE_KP_1);
    EXPECT_EQ(VUK_GetKeyEx(), VUK_KEY_DOWN);

    // For VUK_GetKey the named key is not there; a pushed key replaces it.
    pressAndRelease(SDL_SCANCODE_C);
    pressAndRelease(SDL_SCANCODE_RIGHT);
    EXPECT_EQ(VUK_GetKey(), 'c');
    pressAndRelease(SDL_SCANCODE_F2);
    VUK_UpdateDisplay();
    VUK__PushKey('k');
    EXPECT_EQ(VUK_GetKeyEx(), 'k');
}

// A close request is kept from the refresh that pumps it on; keys go on.
TEST_F(Keys, CloseRequestedFromTheRefreshThatTakesIt) {
    EXPECT_EQ(VUK_CloseRequested(), 0);
    pushQuit();
    EXPECT_EQ(VUK_CloseRequested(), 0);
    VUK_UpdateDisplay();
    EXPECT_EQ(VUK_CloseRequested(), 1);
    pressAndRelease(SDL_SCANCODE_LEFT);
    EXPECT_EQ(VUK_GetKeyEx(), VUK_KEY_LEFT);
    EXPECT_EQ(VUK_CloseRequested(), 1);
}
