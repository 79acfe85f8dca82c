// Shared set-up for the game's tests: the game over the PC model, with keys
// typed into DOS's type-ahead and the screen read back from the model.
#ifndef TESTS_GAME_FIXTURE_H
#define TESTS_GAME_FIXTURE_H

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "game/mines.h"
#include "tests/common/screen_text.h"
#include "vuk/dos/model/pcmodel.h"
#include "vuk/vuk.h"

// The seed after n steps of VUK_Rand's generator from `seed`.
uint16_t seedAfter(uint16_t seed, uint32_t n);
// What VUK_Rand returns for the step that leaves `seed` behind.
uint16_t randFor(uint16_t seed);

uint16_t cellOf(uint8_t column, uint8_t row);

class Game : public ::testing::Test {
  protected:
    void SetUp() override { reset(); }
    void TearDown() override;

    // Model, VUK and game state back to program start, then VUK set up as
    // the program entry does. Logging is off unless a test turns it on. A
    // test of many cases calls it to start each case afresh.
    virtual void reset();

    // A new game whose playing area is then blanked but for the player, so
    // a test places just what it needs.
    void emptyLevel();
    // Sets a cell as the game does (character read back by the rules).
    void put(uint8_t column, uint8_t row, uint8_t character, uint8_t colour);

    // Types `keys` and plays one turn. A turn left waiting for a key with
    // none to come fails the test instead of hanging.
    uint8_t turn(const char* keys);
    uint8_t turnExtended(uint8_t code);
    uint8_t playTurn();

    // Runs `body` until the program exits through DOS; false if it did not.
    bool runToExit(const std::function<void()>& body);

  public:
    // Called whenever the program waits (console status with no key, console
    // read, every tick read), before the stuck-turn guard counts it.
    std::function<void()> onIdle;
};

#endif
