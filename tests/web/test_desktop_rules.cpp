// What the web build writes down of the desktop, held against the SDL2
// build on SDL's dummy driver: the key table against SDL's own key map, and
// the nearest-pixel rule against the probe blit that reads SDL's rule.
#include <gtest/gtest.h>

#include <SDL.h>

#include "tests/common/open_window.h"
#include "vuk/grid/masks.h"
#include "vuk/sdl/glyphs_int.h"
#include "vuk/web/keymap.h"

namespace {

class DesktopRules : public ::testing::Test {
  protected:
    void SetUp() override {
        useDummyDriver();
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    }
    void TearDown() override { SDL_Quit(); }
};

} // namespace

// Every key of the table gives SDL's key code for its scancode, and every
// scancode that SDL maps to 1..127 has its key in the table, but for the
// second key of a UK layout beside Enter (scancode 50), which no page sends.
TEST_F(DesktopRules, TheKeyTableIsTheDesktopsKeyMap) {
    bool listed[SDL_NUM_SCANCODES] = {};
    for (int32_t i = 0; i < VUK__webKeyCount; ++i) {
        const VUK__WebKey& k = VUK__webKeys[i];
        listed[k.usage] = true;
        EXPECT_EQ(SDL_GetKeyFromScancode(static_cast<SDL_Scancode>(k.usage)), k.key) << k.code;
        EXPECT_EQ(VUK__WebKeyOf(k.code), k.key) << k.code;
    }
    for (int s = 1; s < SDL_NUM_SCANCODES; ++s) {
        const SDL_Keycode key = SDL_GetKeyFromScancode(static_cast<SDL_Scancode>(s));
        if (key >= 1 && key <= 127 && s != SDL_SCANCODE_NONUSHASH) {
            EXPECT_TRUE(listed[s]) << SDL_GetScancodeName(static_cast<SDL_Scancode>(s));
        }
    }
    EXPECT_EQ(VUK__WebKeyOf("ArrowLeft"), 0);
    EXPECT_EQ(VUK__WebKeyOf(""), 0);
}

// The rule for every cell side from 1 to the largest, in both directions of
// a glyph of 8 x 8.
TEST_F(DesktopRules, TheWrittenSamplingRuleIsSdls) {
    for (int32_t side = 1; side <= VUK__MAX_CELL; ++side) {
        uint8_t columns[VUK__MAX_CELL], rows[VUK__MAX_CELL], taken[VUK__MAX_CELL];
        ASSERT_TRUE(VUK__ProbeSampling(8, side, side, columns, rows)) << side;
        VUK__SampleNearest(8, side, taken);
        for (int32_t i = 0; i < side; ++i) {
            ASSERT_EQ(taken[i], columns[i]) << "side " << side << ", column " << i;
            ASSERT_EQ(taken[i], rows[i]) << "side " << side << ", row " << i;
        }
    }
}
