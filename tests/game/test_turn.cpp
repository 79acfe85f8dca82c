// One turn of play: the wait with the flashing player, moves, pick-ups,
// detonations, death, level-ups and the mines that fall after a move.
#include "fixture.h"

#include <vector>

namespace {

// The board's shadow, rows 1 to 24.
std::vector<uint8_t> board() {
    return std::vector<uint8_t>(VUK__Vdu + 40, VUK__Vdu + 1000);
}

// Glyphs written at a cell through the BIOS, in order, from the call log.
std::string glyphsAt(uint8_t column, uint8_t row) {
    char cursor[64];
    std::snprintf(cursor, sizeof cursor, "int 10 ax=0200 bx=0000 cx=0000 dx=%04x",
                  row << 8 | column);
    std::string glyphs;
    bool here = false;
    for (const std::string& line : pcm_Log()) {
        if (line.rfind("int 10 ax=02", 0) == 0) {
            here = line == cursor;
        } else if (here && line.rfind("int 10 ax=09", 0) == 0) {
            glyphs += static_cast<char>(std::stoi(line.substr(12, 2), nullptr, 16));
        }
    }
    return glyphs;
}

class Turn : public Game {
  protected:
    void reset() override {
        Game::reset();
        emptyLevel();
        freeze = 0;
        VUK_rndseed = 1000;
    }
};

} // namespace

TEST_F(Turn, MoveKeysInEitherCase) {
    struct Case {
        const char* keys;
        int dx, dy;
    };
    const Case cases[] = {{"Qq", -1, -1}, {"Ww", 0, -1}, {"Ee", 1, -1}, {"Aa", -1, 0}, {"Ss", 0, 0},
                          {"Dd", 1, 0},   {"Zz", -1, 1}, {"Xx", 0, 1},  {"Cc", 1, 1}};
    for (const Case& c : cases) {
        for (int i = 0; i < 2; ++i) {
            const char key[2] = {c.keys[i], 0};
            playerx = 20;
            playery = 12;
            put(20, 12, '*', 15);
            freeze = 3;
            ASSERT_EQ(turn(key), 0) << key;
            EXPECT_EQ(playerx, 20 + c.dx) << key;
            EXPECT_EQ(playery, 12 + c.dy) << key;
            EXPECT_EQ(pcm_CharAt(playerx, playery), '*') << key;
            EXPECT_EQ(pcm_AttrAt(playerx, playery), 15) << key;
            EXPECT_EQ(countInPlay('*'), 1) << key << ": the old cell is blank";
            EXPECT_EQ(freeze, 2) << key << " is a move";
            put(playerx, playery, ' ', 15);
        }
    }
}

// Staying put and stepping into a wall are moves: a freeze turn is used, or
// mines fall.
TEST_F(Turn, StayAndWallStepsCountAsMoves) {
    struct Case {
        const char* key;
        uint8_t x, y;
        uint8_t freezeBefore, freezeAfter;
        int mines;
    };
    const Case cases[] = {
        {"S", 20, 12, 2, 1, 0}, {"S", 20, 12, 0, 0, 6}, {"Q", 1, 2, 2, 1, 0},
        {"Q", 1, 2, 0, 0, 6},   {"C", 38, 23, 0, 0, 6}, {"A", 1, 12, 0, 0, 6},
    };
    for (const Case& c : cases) {
        reset();
        put(20, 12, ' ', 15);
        playerx = c.x;
        playery = c.y;
        put(c.x, c.y, '*', 15);
        freeze = c.freezeBefore;
        ASSERT_EQ(turn(c.key), 0);
        EXPECT_EQ(playerx, c.x) << c.key;
        EXPECT_EQ(playery, c.y) << c.key;
        EXPECT_EQ(pcm_CharAt(c.x, c.y), '*') << c.key;
        EXPECT_EQ(freeze, c.freezeAfter) << c.key;
        EXPECT_EQ(countInPlay(':'), c.mines) << c.key;
    }
    EXPECT_EQ(pcm_CharAt(0, 12), '!');
    EXPECT_EQ(pcm_CharAt(0, 1), '+');
}

// Keys outside the table cost nothing: no move, no mines, no random draw,
// and the turn leaves the player showing the first glyph of its flashing.
TEST_F(Turn, OtherKeysDoNothing) {
    const char* const keys[] = {"P", "1", "\x1b", " ", "\r", "h"};
    for (const char* key : keys) {
        dynamite = 0;
        const std::vector<uint8_t> before = board();
        ASSERT_EQ(turn(key), 0) << int(key[0]);
        EXPECT_EQ(VUK_rndseed, 1000) << int(key[0]);
        EXPECT_EQ(freeze, 0) << int(key[0]);
        std::vector<uint8_t> after = board();
        EXPECT_EQ(after[cellOf(20, 12) - 40], '+');
        after[cellOf(20, 12) - 40] = '*';
        EXPECT_EQ(after, before) << int(key[0]);
        put(20, 12, '*', 15);
    }
}

// The player shows "+" for passes 1-15, "*" for 16-31, and so on, with an
// 8-bit pass counter; the key is read at the end of each pass.
TEST_F(Turn, PlayerFlashesWhileTheTurnWaits) {
    const uint32_t passesBeforeKey[] = {1, 15, 16, 40, 300};
    for (uint32_t passes : passesBeforeKey) {
        put(20, 12, '*', 15);
        playerx = 20;
        playery = 12;
        freeze = 5;
        pcm_SetLogging(true);
        pcm_ClearLog();
        // Each pass draws the glyph and then asks DOS for a key; a wait that
        // follows a glyph write is that pass's console status call.
        onIdle = [&] {
            const std::vector<std::string>& log = pcm_Log();
            if (log.empty() || log.back().rfind("int 10 ax=09", 0) != 0) {
                return;
            }
            uint32_t drawn = 0;
            for (const std::string& line : log) {
                drawn += line.rfind("int 10 ax=09", 0) == 0;
            }
            if (drawn == passes) {
                pcm_TypeKeys("S");
            }
        };
        ASSERT_EQ(playTurn(), 0);
        onIdle = nullptr;
        pcm_SetLogging(false);
        std::string expected;
        for (uint32_t p = 1; p <= passes; ++p) {
            expected += ((p & 255) & 16) != 0 ? '*' : '+';
        }
        expected += " *"; // the move: old cell blanked, player drawn
        EXPECT_EQ(glyphsAt(20, 12), expected) << passes << " passes";
    }
}

// Detonation blows up the mines of the 3 x 3 block around the player. It is
// no move: the player is not redrawn, no mines fall and freeze stays; the
// status line shows the dynamite left at once.
TEST_F(Turn, DetonationClearsTheBlockAroundThePlayer) {
    const uint8_t around[][2] = {{19, 11}, {21, 11}, {19, 12}, {20, 13}, {21, 13}};
    for (const auto& c : around) {
        put(c[0], c[1], ':', 5);
    }
    put(22, 12, ':', 5); // two columns away: out of reach
    put(20, 10, ':', 5);
    put(21, 12, '$', 14); // items in the block are left alone
    dynamite = 2;
    freeze = 3;
    pcm_SetLogging(true);
    pcm_ClearLog();

    ASSERT_EQ(turn(" "), 0);
    for (const auto& c : around) {
        EXPECT_EQ(pcm_CharAt(c[0], c[1]), ' ');
        EXPECT_EQ(pcm_AttrAt(c[0], c[1]), 15);
        EXPECT_EQ(glyphsAt(c[0], c[1]), "* ") << "a mine shows red while it crackles";
    }
    EXPECT_EQ(countInPlay(':'), 2);
    EXPECT_EQ(pcm_CharAt(21, 12), '$');
    EXPECT_EQ(dynamite, 1);
    EXPECT_EQ(freeze, 3);
    EXPECT_EQ(pcm_CharAt(20, 12), '+') << "the player is not redrawn";
    EXPECT_EQ(VUK_rndseed, seedAfter(1000, 5 * 2)) << "two tones per mine";
    EXPECT_EQ(pcm_ScreenRow(0), pad("0 DY:1 FR:3 LV:1"));
    EXPECT_FALSE(pcm_SpeakerSounding());
}

TEST_F(Turn, DetonationWithNoMinesStillUsesDynamite) {
    dynamite = 1;
    freeze = 0;
    ASSERT_EQ(turn(" "), 0);
    EXPECT_EQ(dynamite, 0);
    EXPECT_EQ(countInPlay(':'), 0);
    EXPECT_EQ(VUK_rndseed, 1000);
    EXPECT_EQ(pcm_ScreenRow(0), pad("0 DY:0 FR:0 LV:1"));

    // With none left, space is no key at all.
    put(19, 12, ':', 5);
    ASSERT_EQ(turn(" "), 0);
    EXPECT_EQ(dynamite, 0);
    EXPECT_EQ(pcm_CharAt(19, 12), ':');
}

// Each pick-up crackles, moves the player onto the item and scores with the
// level widened to 16 bits.
TEST_F(Turn, PickUps) {
    struct Case {
        uint8_t item;
        uint8_t level;
        uint16_t score;
        uint16_t scoreAfter;
        uint8_t freezeAfter; // after the turn has used one freeze turn
        uint8_t dynamiteAfter;
        uint8_t heartsAfter;
    };
    const Case cases[] = {
        {'$', 3, 10, 13, 0, 2, 3}, {'$', 1, 65535, 0, 0, 2, 3},
        {'D', 3, 10, 16, 0, 3, 4}, {'D', 200, 65000, 65400, 0, 3, 4},
        {'F', 3, 10, 16, 3, 2, 4}, {'F', 200, 100, 500, 3, 2, 4},
    };
    for (const Case& c : cases) {
        reset();
        level = c.level;
        score = c.score;
        put(21, 12, c.item, 14);
        ASSERT_EQ(turn("D"), 0) << c.item;
        EXPECT_EQ(score, c.scoreAfter) << c.item;
        EXPECT_EQ(freeze, c.freezeAfter) << c.item;
        EXPECT_EQ(dynamite, c.dynamiteAfter) << c.item;
        EXPECT_EQ(hearts, c.heartsAfter) << c.item;
        EXPECT_EQ(playerx, 21) << c.item;
        EXPECT_EQ(pcm_CharAt(21, 12), '*') << c.item;
        EXPECT_EQ(countInPlay(':'), 0) << c.item << ": the pick-up's freeze turn is used";
        EXPECT_EQ(VUK_rndseed, seedAfter(1000, 2)) << c.item << ": one crackle of two tones";
    }
}

TEST_F(Turn, FreezeHoldsMinesBackForThatManyMoves) {
    freeze = 2;
    ASSERT_EQ(turn("D"), 0);
    EXPECT_EQ(freeze, 1);
    ASSERT_EQ(turn("D"), 0);
    EXPECT_EQ(freeze, 0);
    EXPECT_EQ(countInPlay(':'), 0);
    EXPECT_EQ(pcm_ScreenRow(0), pad("0 DY:2 FR:0 LV:1"));
    ASSERT_EQ(turn("D"), 0);
    EXPECT_EQ(countInPlay(':'), 6) << "2 x level + 4";
}

// Mines fall on empty cells only, never on the player, walls or items.
TEST_F(Turn, MinesFallOnEmptyCellsOnly) {
    mines_NewGame();
    freeze = 0;
    level = 20;
    const std::vector<uint8_t> before = board();
    ASSERT_EQ(turn("S"), 0);
    const std::vector<uint8_t> after = board();
    int fallen = 0;
    for (size_t i = 0; i < after.size(); ++i) {
        if (after[i] != before[i]) {
            EXPECT_EQ(before[i], ' ') << i;
            EXPECT_EQ(after[i], ':') << i;
            ++fallen;
        }
    }
    EXPECT_EQ(fallen, 44);
    for (uint8_t row = 2; row <= 23; ++row) {
        for (uint8_t column = 1; column <= 38; ++column) {
            if (pcm_CharAt(column, row) == ':') {
                EXPECT_EQ(pcm_AttrAt(column, row), 5);
            }
        }
    }
}

// With no empty cell left, a falling mine is not placed anywhere, and in
// particular not at cell 0, where the search reports failure.
TEST_F(Turn, MinesWithNoRoomAreNotPlaced) {
    for (uint8_t row = 2; row <= 23; ++row) {
        for (uint8_t column = 1; column <= 38; ++column) {
            put(column, row, 'F', 1);
        }
    }
    put(20, 12, '*', 15);
    ASSERT_EQ(turn("S"), 0);
    EXPECT_EQ(countInPlay(' '), 0);
    EXPECT_EQ(VUK_ScreenGet(0), ' ');
    EXPECT_EQ(VUK_rndseed, seedAfter(1000, 6 * 56)) << "six mines, 56 tries each";
    EXPECT_EQ(pcm_ScreenRow(0), pad("0 DY:2 FR:0 LV:1"));
}

// The mine count is 8-bit: levels 126 and 254 drop none, 127 drops two.
TEST_F(Turn, MineCountWrapsAtEightBits) {
    struct Case {
        uint8_t level;
        int mines;
    };
    const Case cases[] = {{1, 6}, {125, 254}, {126, 0}, {127, 2}, {254, 0}, {255, 2}};
    for (const Case& c : cases) {
        reset();
        level = c.level;
        ASSERT_EQ(turn("S"), 0);
        EXPECT_EQ(countInPlay(':'), c.mines) << int(c.level);
    }
}

TEST_F(Turn, FirstMoveOfAGameDropsNoMines) {
    mines_NewGame();
    const int items = countInPlay('$') + countInPlay('F') + countInPlay('D');
    ASSERT_EQ(turn("S"), 0);
    EXPECT_EQ(countInPlay(':'), 0);
    EXPECT_EQ(freeze, 0);
    ASSERT_EQ(turn("S"), 0);
    EXPECT_EQ(countInPlay(':'), 6);
    EXPECT_EQ(countInPlay('$') + countInPlay('F') + countInPlay('D'), items);
}

// From 4, the third heart brings the counter to 1 and the next level starts
// in the same turn; its first move drops mines.
TEST_F(Turn, ThirdHeartCompletesTheLevel) {
    put(21, 12, '$', 14);
    put(22, 12, '$', 14);
    put(23, 12, '$', 14);
    put(30, 20, ':', 5);
    freeze = 5;
    ASSERT_EQ(turn("D"), 0);
    ASSERT_EQ(turn("D"), 0);
    EXPECT_EQ(hearts, 2);
    EXPECT_EQ(level, 1);
    ASSERT_EQ(turn("D"), 0);
    EXPECT_EQ(level, 2);
    EXPECT_EQ(hearts, 4);
    EXPECT_EQ(score, 3);
    EXPECT_EQ(freeze, 0) << "the new level's freeze turn is used at once";
    EXPECT_EQ(playerx, 20);
    EXPECT_EQ(playery, 12);
    EXPECT_EQ(pcm_CharAt(20, 12), '*');
    EXPECT_EQ(countInPlay('*'), 1);
    EXPECT_EQ(countInPlay(':'), 0) << "the old level's mines are gone";
    EXPECT_EQ(countInPlay('$'), 4);
    EXPECT_EQ(pcm_ScreenRow(0), pad("3 DY:2 FR:0 LV:2"));

    ASSERT_EQ(turn("S"), 0);
    EXPECT_EQ(countInPlay(':'), 8) << "2 x level + 4";
}

TEST_F(Turn, SteppingOntoAMineEndsTheGame) {
    put(19, 12, ':', 5); // beside the player: harmless
    freeze = 5;
    ASSERT_EQ(turn("D"), 0);
    put(22, 13, ':', 5);
    pcm_SetLogging(true);
    pcm_ClearLog();
    const uint16_t seed = VUK_rndseed;
    ASSERT_EQ(turn("c"), 1);
    EXPECT_EQ(playerx, 21) << "the position is not updated";
    EXPECT_EQ(playery, 12);
    EXPECT_EQ(pcm_CharAt(21, 12), ' ');
    EXPECT_EQ(pcm_CharAt(22, 13), '*');
    EXPECT_EQ(pcm_AttrAt(22, 13), 15);
    std::string flashes;
    for (int i = 0; i < 14; ++i) {
        flashes += ":*";
    }
    EXPECT_EQ(glyphsAt(22, 13), flashes);
    EXPECT_EQ(VUK_rndseed, seedAfter(seed, 14 * 2 * 2));
    EXPECT_EQ(countInPlay(':'), 1) << "no mines fall";
    EXPECT_FALSE(pcm_SpeakerSounding());
}

TEST_F(Turn, QuitKeyEndsTheGame) {
    const char* const keys[] = {"K", "k"};
    for (const char* key : keys) {
        put(20, 12, '*', 15);
        const std::vector<uint8_t> before = board();
        EXPECT_EQ(turn(key), 1) << key;
        std::vector<uint8_t> after = board();
        after[cellOf(20, 12) - 40] = '*';
        EXPECT_EQ(after, before) << key;
        EXPECT_EQ(countInPlay(':'), 0);
    }
}

// An extended key arrives as 0 and then its code, which the turn takes as
// an ordinary key.
TEST_F(Turn, ExtendedKeysActByTheirSecondCode) {
    struct Case {
        uint8_t code;
        const char* name;
        uint8_t result;
        uint8_t x, y;
        uint8_t freezeAfter;
    };
    const Case cases[] = {
        {75, "left arrow", 1, 20, 12, 3},  {83, "Delete", 0, 20, 12, 2},
        {68, "F10", 0, 21, 12, 2},         {72, "up arrow", 0, 20, 12, 3},
        {77, "right arrow", 0, 20, 12, 3}, {80, "down arrow", 0, 20, 12, 3},
    };
    for (const Case& c : cases) {
        reset();
        freeze = 3;
        EXPECT_EQ(turnExtended(c.code), c.result) << c.name;
        EXPECT_EQ(pcm_KeysWaiting(), 0u) << c.name;
        EXPECT_EQ(playerx, c.x) << c.name;
        EXPECT_EQ(playery, c.y) << c.name;
        EXPECT_EQ(freeze, c.freezeAfter) << c.name;
    }
}

// Keys typed ahead are not dropped: each becomes the key of a later turn.
TEST_F(Turn, KeysTypedAheadPlayLaterTurns) {
    put(21, 12, '$', 14);
    pcm_TypeKeys("DDXk");
    EXPECT_EQ(playTurn(), 0);
    EXPECT_EQ(playTurn(), 0);
    EXPECT_EQ(playTurn(), 0);
    EXPECT_EQ(playTurn(), 1);
    EXPECT_EQ(playerx, 22);
    EXPECT_EQ(playery, 13);
    EXPECT_EQ(score, 1);
}
