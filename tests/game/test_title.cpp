// The title screen, the endless loop of title, game and pause, and the exit.
#include "fixture.h"

#include <utility>
#include <vector>

namespace {

// Text handed to the BIOS teletype, split where the colour in BL changes.
std::vector<std::pair<int, std::string>> printedByInk() {
    std::vector<std::pair<int, std::string>> runs;
    for (const std::string& line : pcm_Log()) {
        if (line.rfind("int 10 ax=0e", 0) != 0) {
            continue;
        }
        const char c = static_cast<char>(std::stoi(line.substr(12, 2), nullptr, 16));
        const int ink = std::stoi(line.substr(20, 2), nullptr, 16);
        if (runs.empty() || runs.back().first != ink) {
            runs.emplace_back(ink, "");
        }
        runs.back().second += c;
    }
    return runs;
}

const char* const helpRows[] = {
    "GUIDE PELLO THROUGH FALLING MINES.",
    "COLLECT 3 HEARTS FOR NEXT",
    "LEVEL. COLLECT DYNAMITE OR",
    "FREEZERS (F) TO HALT MINES.",
    "",
    "USE KEYS 'QWEADZXC' TO MOVE.",
    "SPC = DETONATE DYNAMITE.",
    "K = QUIT.",
};

using Title = Game;

} // namespace

TEST_F(Title, ShowsTheHelpAndTheHighScoreInTheirColours) {
    hiscore = 65535;
    pcm_SetLogging(true);
    pcm_TypeKeys(" ");
    ASSERT_FALSE(runToExit(mines_Title));

    EXPECT_EQ(pcm_ScreenRow(0), pad("TROMBLIX 1.06"));
    EXPECT_EQ(pcm_ScreenRow(1), pad(""));
    const std::string notice = pcm_ScreenRow(2);
    EXPECT_NE(notice, pad("")) << "row 2 holds a notice";
    EXPECT_EQ(notice.back(), ' ') << "shorter than 40 characters";
    EXPECT_EQ(pcm_ScreenRow(3), pad(""));
    for (uint8_t i = 0; i < 8; ++i) {
        EXPECT_EQ(pcm_ScreenRow(4 + i), pad(helpRows[i]));
    }
    EXPECT_EQ(pcm_ScreenRow(12), pad(""));
    EXPECT_EQ(pcm_ScreenRow(13), pad("HI:65535"));
    EXPECT_EQ(pcm_ScreenRow(14), pad(""));
    EXPECT_EQ(pcm_ScreenRow(15), pad("HIT SPACE"));
    for (uint8_t row = 16; row < 25; ++row) {
        EXPECT_EQ(pcm_ScreenRow(row), pad(""));
    }

    // The title takes the ink that VUK_Initialise left; the rest is printed
    // in 14, 5 and 3.
    const auto runs = printedByInk();
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[0], std::make_pair(15, std::string("TROMBLIX 1.06")));
    EXPECT_EQ(runs[1].first, 14);
    EXPECT_EQ(runs[1].second.find("\n\r\n\r"), 0u);
    EXPECT_NE(runs[1].second.find("\n\r\n\rGUIDE PELLO"), std::string::npos);
    EXPECT_EQ(runs[2], std::make_pair(5, std::string("HI:65535")));
    EXPECT_EQ(runs[3], std::make_pair(3, std::string("\n\r\n\rHIT SPACE")));
}

// The wait has no sleep: one random number is drawn per pass, and every key
// but space and Esc is read and dropped.
TEST_F(Title, DrawsOneRandomNumberPerPassUntilSpace) {
    struct Case {
        const char* keys;
        uint32_t passes;
    };
    const Case cases[] = {{" ", 1}, {"ab\r ", 4}, {"QK ", 3}};
    for (const Case& c : cases) {
        VUK_rndseed = 0;
        pcm_TypeKeys(c.keys);
        ASSERT_FALSE(runToExit(mines_Title)) << c.keys;
        EXPECT_EQ(VUK_rndseed, seedAfter(0, c.passes)) << c.keys;
        EXPECT_EQ(pcm_KeysWaiting(), 0u);
    }

    // Passes with no key waiting draw too.
    VUK_rndseed = 0;
    int waits = 0;
    onIdle = [&] {
        if (++waits == 100) {
            pcm_TypeKeys(" ");
        }
    };
    ASSERT_FALSE(runToExit(mines_Title));
    EXPECT_EQ(VUK_rndseed, seedAfter(0, 100));
}

TEST_F(Title, EscEndsTheProgramWithStatusZero) {
    pcm_TypeKeys("x\x1b ");
    ASSERT_TRUE(runToExit(mines_Title));
    EXPECT_TRUE(pcm_Exited());
    EXPECT_EQ(pcm_ExitStatus(), 0);
    EXPECT_EQ(pcm_KeysWaiting(), 1u) << "nothing is read after Esc";
    EXPECT_EQ(pcm_ScreenRow(15), pad("HIT SPACE")) << "the title stays on the display";
}

// mines_Run keeps the best score, compared as unsigned 16-bit numbers, over
// a game ended with "K" or by a mine. The score is set once the game has
// started, as if it had been played.
TEST_F(Title, RunKeepsTheHighScore) {
    struct Case {
        uint16_t score, hiscore, kept;
        bool byMine;
    };
    const Case cases[] = {
        {40000, 30000, 40000, false},
        {30000, 40000, 40000, false},
        {65535, 0, 65535, true},
        {32768, 32767, 32768, true},
        {7, 7, 7, false},
        {0, 65535, 65535, false},
    };
    for (const Case& c : cases) {
        reset();
        bool started = false;
        onIdle = [&] {
            if (!started && pcm_ScreenRow(0).rfind("0 DY:2 FR:1 LV:1", 0) == 0) {
                started = true;
                score = c.score;
                hiscore = c.hiscore;
                if (c.byMine) {
                    put(21, 12, ':', 5);
                }
            }
        };
        pcm_TypeKeys(c.byMine ? " D\x1b" : " K\x1b");
        ASSERT_TRUE(runToExit(mines_Run));
        EXPECT_TRUE(started);
        EXPECT_EQ(hiscore, c.kept) << c.score << " against " << c.hiscore;
        EXPECT_EQ(pcm_ScreenRow(13), pad("HI:" + std::to_string(c.kept)));
        onIdle = nullptr;
    }
}

// After a game the final board stays up for VUK_Sleep(1000), 55 ticks, and
// then the title returns; keys typed ahead are kept, so a space typed during
// the pause starts the next game as soon as the title is drawn.
TEST_F(Title, RunPausesAfterEachGameThenShowsTheTitle) {
    pcm_SetLogging(true);
    pcm_TypeKeys(" K K\x1b");
    ASSERT_TRUE(runToExit(mines_Run));
    EXPECT_EQ(pcm_KeysWaiting(), 0u);

    const std::vector<std::string>& log = pcm_Log();
    int clears = 0;
    std::vector<int> pauses;
    bool afterQuit = false;
    int firstTick = -1;
    int lastTick = -1;
    for (const std::string& line : log) {
        if (line.rfind("int 21 ax=0800", 0) == 0 && line.substr(line.size() - 2) == "4b") {
            afterQuit = true;
            firstTick = -1;
        } else if (afterQuit && line.rfind("peek 0040:006c -> ", 0) == 0) {
            lastTick = std::stoi(line.substr(18), nullptr, 16);
            if (firstTick < 0) {
                firstTick = lastTick;
            }
        } else if (line.rfind("int 10 ax=0001", 0) == 0) {
            ++clears;
            if (afterQuit) {
                pauses.push_back(lastTick - firstTick);
                afterQuit = false;
            }
        }
    }
    EXPECT_EQ(clears, 5) << "title, game, title, game, title";
    EXPECT_EQ(pauses, (std::vector<int>{55, 55}));
    EXPECT_EQ(pcm_ScreenRow(0), pad("TROMBLIX 1.06"));
}
