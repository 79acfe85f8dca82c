/*
 * Runs the game on the PC model and takes control back when it would wait for ever or exit. reset
 * installs the idle and exit hooks; playTurn and runToExit then set a jump point and arm it with
 * escaping, and a hook jumps back there with 1 for a stuck wait or 2 for an exit. The jump point
 * and its flag are shared by the whole file, so these runs must not be nested.
 */
#include "fixture.h"

#include <csetjmp>

#include "tests/common/program_start.h"

static std::jmp_buf escape;
static bool escaping;
static uint32_t idleCalls;
static Game* current;

// A generous bound: a turn waiting on a key polls the model a few times per
// pass, and no test needs more than a few hundred passes.
enum { IDLE_LIMIT = 200000 };

uint16_t seedAfter(uint16_t seed, uint32_t n) {
    for (uint32_t i = 0; i < n; ++i) {
        seed = static_cast<uint16_t>(seed * 4737u + 1231u);
    }
    return seed;
}

uint16_t randFor(uint16_t seed) {
    return static_cast<uint16_t>(seed ^ (seed >> 8));
}

uint16_t cellOf(uint8_t column, uint8_t row) {
    return static_cast<uint16_t>(column + row * MINES_WIDTH);
}

static void idle(void*) {
    if (current->onIdle) {
        current->onIdle();
    }
    // onIdle has already run, so a test can still type a key at this wait. Unarmed, the count goes
    // on but nothing jumps.
    if (++idleCalls > IDLE_LIMIT && escaping) {
        ADD_FAILURE() << "the program waits for a key that never comes";
        std::longjmp(escape, 1);
    }
}

// The program's exit through DOS returns to the test that ran it.
static void exitToTest(uint8_t, void*) {
    if (escaping) {
        std::longjmp(escape, 2);
    }
}

void Game::reset() {
    resetToProgramStart();
    pcm_SetLogging(false);
    hearts = freeze = playery = playerx = dynamite = level = key = 0;
    score = hiscore = 0;
    current = this;
    idleCalls = 0;
    escaping = false;
    pcm_hooks.idle = idle;
    pcm_hooks.idleUser = nullptr;
    pcm_hooks.exit = exitToTest;
    pcm_hooks.exitUser = nullptr;
    VUK_Initialise(0, 0);
    VUK_SoundInit();
}

void Game::TearDown() {
    pcm_Reset();
    current = nullptr;
}

void Game::emptyLevel() {
    mines_NewGame();
    for (uint8_t row = 2; row <= 23; ++row) {
        for (uint8_t column = 1; column <= 38; ++column) {
            put(column, row, ' ', 15);
        }
    }
    // The loops have blanked the player's cell too, so it is drawn again.
    put(playerx, playery, '*', 15);
}

void Game::put(uint8_t column, uint8_t row, uint8_t character, uint8_t colour) {
    VUK_ScreenSet(cellOf(column, row), character, colour);
}

uint8_t Game::playTurn() {
    // Stays 0xFF when a hook ends the turn before mines_Turn returns.
    uint8_t result = 0xFF;
    idleCalls = 0;
    escaping = true;
    if (setjmp(escape) == 0) {
        result = mines_Turn();
    }
    escaping = false;
    return result;
}

uint8_t Game::turn(const char* keys) {
    pcm_TypeKeys(keys);
    return playTurn();
}

uint8_t Game::turnExtended(uint8_t code) {
    pcm_TypeExtended(code);
    return playTurn();
}

bool Game::runToExit(const std::function<void()>& body) {
    idleCalls = 0;
    escaping = true;
    const int how = setjmp(escape);
    if (how == 0) {
        body();
    }
    escaping = false;
    // A stuck wait comes back as 1 and so also gives false, with its failure already recorded.
    return how == 2;
}
