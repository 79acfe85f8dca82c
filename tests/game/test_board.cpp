// Board set-up, levels, free cells, the status line and the crackle.
#include "fixture.h"

#include <set>

namespace {

// Tones programmed into timer channel 2, from the call log.
int tonesInLog() {
    int n = 0;
    for (const std::string& line : pcm_Log()) {
        n += line == "out 43 b6";
    }
    return n;
}

using Board = Game;

} // namespace

TEST_F(Board, NewGameLaysOutLevelOne) {
    hiscore = 1234;
    score = 99;
    level = 7;
    dynamite = 0;
    mines_NewGame();

    EXPECT_EQ(pcm_ScreenRow(0), pad("0 DY:2 FR:1 LV:1"));
    EXPECT_EQ(level, 1);
    EXPECT_EQ(score, 0);
    EXPECT_EQ(dynamite, 2);
    EXPECT_EQ(freeze, 1);
    EXPECT_EQ(hearts, 4);
    EXPECT_EQ(playerx, 20);
    EXPECT_EQ(playery, 12);
    EXPECT_EQ(hiscore, 1234);

    // Walls, corners last, in their colours; the model's screen and the
    // shadow agree on every cell from row 1 down.
    for (uint8_t row = 1; row <= 24; ++row) {
        for (uint8_t column = 0; column < 40; ++column) {
            const bool corner = (row == 1 || row == 24) && (column == 0 || column == 39);
            const bool across = row == 1 || row == 24;
            const bool side = column == 0 || column == 39;
            const uint8_t c = pcm_CharAt(column, row);
            ASSERT_EQ(VUK_ScreenGet(cellOf(column, row)), c) << int(column) << "," << int(row);
            if (corner) {
                EXPECT_EQ(c, '+');
                EXPECT_EQ(pcm_AttrAt(column, row), 3);
            } else if (across || side) {
                EXPECT_EQ(c, across ? '-' : '!') << int(column) << "," << int(row);
                EXPECT_EQ(pcm_AttrAt(column, row), 2);
            }
        }
    }
    EXPECT_EQ(pcm_CharAt(20, 12), '*');
    EXPECT_EQ(pcm_AttrAt(20, 12), 15);

    // On a bare level every search succeeds: all twelve items, each on a
    // cell of its own, in its colour; the rest of the playing area is empty.
    struct Item {
        uint8_t character, colour;
        int count;
    };
    const Item items[] = {{'$', 14, 4}, {'F', 1, 5}, {'D', 4, 3}, {'*', 15, 1}};
    EXPECT_EQ(countInPlay(' '), 836 - 13);
    for (const Item& item : items) {
        EXPECT_EQ(countInPlay(item.character), item.count) << item.character;
        for (uint8_t row = 2; row <= 23; ++row) {
            for (uint8_t column = 1; column <= 38; ++column) {
                if (pcm_CharAt(column, row) == item.character) {
                    EXPECT_EQ(pcm_AttrAt(column, row), item.colour) << item.character;
                }
            }
        }
    }
    EXPECT_FALSE(pcm_SpeakerSounding());
}

TEST_F(Board, NewLevelKeepsScoreAndDynamiteAndStartsAfresh) {
    emptyLevel();
    level = 3;
    score = 77;
    dynamite = 5;
    freeze = 9;
    hearts = 1;
    playerx = 5;
    playery = 5;
    put(5, 5, '*', 15);
    put(30, 20, ':', 5);
    mines_NewLevel();

    EXPECT_EQ(level, 4);
    EXPECT_EQ(score, 77);
    EXPECT_EQ(dynamite, 5);
    EXPECT_EQ(freeze, 1);
    EXPECT_EQ(hearts, 4);
    EXPECT_EQ(playerx, 20);
    EXPECT_EQ(playery, 12);
    EXPECT_EQ(countInPlay(':'), 0);
    EXPECT_EQ(countInPlay('*'), 1);
    EXPECT_EQ(pcm_ScreenRow(0), pad("77 DY:5 FR:1 LV:4"));
}

TEST_F(Board, LevelWrapsWithoutNotice) {
    level = 255;
    mines_NewLevel();
    EXPECT_EQ(level, 0);
    EXPECT_EQ(pcm_ScreenRow(0), pad("0 DY:0 FR:1 LV:0"));
}

// The only empty cell is the n-th candidate that the generator will name:
// the search finds it up to the 56th try and gives up after that, having
// drawn exactly as many numbers as it tried.
TEST_F(Board, FreeCellTriesFiftySixCandidates) {
    struct Case {
        uint32_t emptyAt; // 1-based try that names the empty cell; 0 for none
        bool found;
        uint32_t draws;
    };
    const Case cases[] = {
        {1, true, 1}, {2, true, 2}, {56, true, 56}, {57, false, 56}, {0, false, 56}};
    for (const Case& c : cases) {
        const uint16_t seed = 4321;
        for (uint16_t i = 80; i < 1000; ++i) {
            VUK__Vdu[i] = 'X';
        }
        uint16_t target = 0;
        if (c.emptyAt != 0) {
            target = static_cast<uint16_t>(randFor(seedAfter(seed, c.emptyAt)) % 920 + 80);
            // Earlier tries must name other cells for the case to mean anything.
            for (uint32_t k = 1; k < c.emptyAt; ++k) {
                ASSERT_NE(randFor(seedAfter(seed, k)) % 920 + 80, target);
            }
            VUK__Vdu[target] = ' ';
        }
        VUK_rndseed = seed;
        const uint16_t got = mines_FreeCell();
        EXPECT_EQ(got, c.found ? target : 0) << "empty at try " << c.emptyAt;
        EXPECT_EQ(VUK_rndseed, seedAfter(seed, c.draws)) << "empty at try " << c.emptyAt;
    }
}

TEST_F(Board, FreeCellTakesOnlySpacesOfThePlayingArea) {
    mines_NewGame();
    std::set<uint16_t> seen;
    for (int i = 0; i < 3000; ++i) {
        const uint16_t c = mines_FreeCell();
        ASSERT_NE(c, 0);
        ASSERT_EQ(VUK_ScreenGet(c), ' ');
        ASSERT_GE(c / 40, 2);
        ASSERT_LE(c / 40, 23);
        ASSERT_GE(c % 40, 1);
        ASSERT_LE(c % 40, 38);
        seen.insert(c);
    }
    EXPECT_GT(seen.size(), 700u); // the whole area is reached, not a few cells
}

TEST_F(Board, CrackleSoundsRandomTonesThenSilence) {
    pcm_SetLogging(true);
    mines_Crackle(0);
    EXPECT_EQ(tonesInLog(), 0);
    EXPECT_EQ(VUK_rndseed, 0);
    EXPECT_FALSE(pcm_SpeakerSounding());

    // Each tone is (random & 127) x 4 Hz; the speaker ignores those under 50.
    const uint16_t seed = 777;
    int audible = 0;
    uint16_t lastDivisor = 0;
    for (uint32_t k = 1; k <= 10; ++k) {
        const uint32_t frequency = (randFor(seedAfter(seed, k)) & 127u) * 4u;
        if (frequency >= 50) {
            ++audible;
            lastDivisor = static_cast<uint16_t>(1331000u / frequency);
        }
    }
    ASSERT_GT(audible, 0);
    pcm_ClearLog();
    VUK_rndseed = seed;
    mines_Crackle(10);
    EXPECT_EQ(VUK_rndseed, seedAfter(seed, 10));
    EXPECT_EQ(tonesInLog(), audible);
    EXPECT_EQ(pcm_SpeakerDivisor(), lastDivisor);
    EXPECT_FALSE(pcm_SpeakerSounding());
}

// A shorter line leaves nothing of a longer one behind it.
TEST_F(Board, StatusLineNeverShowsAStaleTail) {
    struct Step {
        uint16_t score;
        uint8_t dynamite, freeze, level;
        const char* shown;
    };
    const Step steps[] = {
        {0, 2, 10, 1, "0 DY:2 FR:10 LV:1"},
        {0, 2, 9, 1, "0 DY:2 FR:9 LV:1"},
        {65535, 255, 255, 255, "65535 DY:255 FR:255 LV:255"},
        {0, 0, 0, 0, "0 DY:0 FR:0 LV:0"},
        {10000, 100, 10, 99, "10000 DY:100 FR:10 LV:99"},
        {9999, 99, 9, 100, "9999 DY:99 FR:9 LV:100"},
    };
    VUK_ScreenClr();
    for (const Step& s : steps) {
        score = s.score;
        dynamite = s.dynamite;
        freeze = s.freeze;
        level = s.level;
        mines_Status();
        EXPECT_EQ(pcm_ScreenRow(0), pad(s.shown));
        EXPECT_EQ(pcm_ScreenRow(1), std::string(40, ' ')) << "the line never wraps";
    }
}
