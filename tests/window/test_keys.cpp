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
