// The real TROMBLIX.COM on the CPU emulator with the PC model behind it: the
// title, a short game ended with "K", the high score on the next title, and
// Esc back to DOS. Keys are typed from the model's idle hook as each screen
// comes up.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "emu.h"
#include "tests/common/screen_text.h"
#include "vuk/dos/model/pcmodel.h"

namespace {

// What the run saw, screen by screen.
struct Play {
    int phase = 0;
    int moves = 0;
    std::string firstTitle;
    std::string newBoard;
    int minesAfterFirstMove = -1;
    std::string statusBeforeQuit;
    std::string secondTitle;
};

// Rows 13 to 15 of a title screen.
std::string highScoreRows(const std::string& score) {
    return pad("HI:" + score) + "\n" + pad("") + "\n" + pad("HIT SPACE") + "\n";
}

bool titleShown() {
    return pcm_ScreenRow(15) == pad("HIT SPACE");
}

// A turn asks DOS for a key right after drawing the flashing player; the
// tick reads of its waits come after other calls.
bool turnWaits() {
    const std::vector<std::string>& log = pcm_Log();
    return !log.empty() && log.back().rfind("int 10 ax=09", 0) == 0;
}

// One step towards the nearest item, never onto a mine.
char stepToAnItem() {
    int px = 0, py = 0, tx = 0, ty = 0, best = 1000;
    for (int row = 2; row <= 23; ++row) {
        for (int column = 1; column <= 38; ++column) {
            const uint8_t c = pcm_CharAt(column, row);
            if (c == '*' || c == '+') {
                px = column;
                py = row;
            }
        }
    }
    for (int row = 2; row <= 23; ++row) {
        for (int column = 1; column <= 38; ++column) {
            const uint8_t c = pcm_CharAt(column, row);
            const int d = std::max(std::abs(column - px), std::abs(row - py));
            if ((c == '$' || c == 'D' || c == 'F') && d < best) {
                best = d;
                tx = column;
                ty = row;
            }
        }
    }
    const char* keys = "QWEASDZXC";
    char key = 'S';
    best = 1000;
    for (int i = 0; i < 9; ++i) {
        const int nx = px + i % 3 - 1, ny = py + i / 3 - 1;
        const int d = std::max(std::abs(tx - nx), std::abs(ty - ny));
        if (pcm_CharAt(nx, ny) != ':' && d < best) {
            best = d;
            key = keys[i];
        }
    }
    return key;
}

void step(void* user) {
    Play& play = *static_cast<Play*>(user);
    if (pcm_KeysWaiting() != 0) {
        return;
    }
    switch (play.phase) {
    case 0: // the first title: start a game
        if (titleShown()) {
            play.firstTitle = pcm_ScreenText();
            pcm_TypeKeys(" ");
            ++play.phase;
        }
        break;
    case 1: // the new board with its status line: stay put
        if (turnWaits()) {
            play.newBoard = pcm_ScreenText();
            pcm_TypeKeys("s");
            ++play.phase;
        }
        break;
    case 2: // walk to an item and take it, then quit
        if (turnWaits()) {
            if (play.minesAfterFirstMove < 0) {
                play.minesAfterFirstMove = countInPlay(':', pcm_CharAt);
            }
            const std::string status = pcm_ScreenRow(0);
            if (status.rfind("0 ", 0) != 0 || play.moves == 300) {
                play.statusBeforeQuit = status;
                pcm_TypeKeys("K");
                ++play.phase;
            } else {
                const char key[2] = {stepToAnItem(), 0};
                pcm_TypeKeys(key);
                ++play.moves;
            }
        }
        break;
    case 3: // after the pause, the title again: leave
        if (titleShown()) {
            play.secondTitle = pcm_ScreenText();
            pcm_TypeKeys("\x1b");
            ++play.phase;
        }
        break;
    default:
        break;
    }
    if (turnWaits()) {
        pcm_ClearLog();
    }
}

} // namespace

TEST(TromblixCom, TitleGameHighScoreAndExit) {
    pcm_Reset();
    Play play;
    pcm_hooks.idle = step;
    pcm_hooks.idleUser = &play;
    const EMU_Result r = emu_RunCom(TROMBLIX_COM, 200000000, 60000);
    ASSERT_EQ(r.reason, EMU_EXITED)
        << emu_ReasonName(r.reason) << ": " << r.detail << " in phase " << play.phase << "\n"
        << pcm_ScreenText();
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(play.phase, 4);

    const std::string title = "TROMBLIX 1.06";
    EXPECT_EQ(play.firstTitle.substr(0, 41), pad(title) + "\n");
    EXPECT_NE(play.firstTitle.find(pad("GUIDE PELLO THROUGH FALLING MINES.")), std::string::npos);
    EXPECT_NE(play.firstTitle.find(pad("K = QUIT.")), std::string::npos);
    EXPECT_NE(play.firstTitle.find(highScoreRows("0")), std::string::npos);

    // The board: walls, corners and the player in the middle.
    ASSERT_EQ(play.newBoard.size(), 25u * 41u);
    auto at = [&](int column, int row) { return play.newBoard[row * 41 + column]; };
    EXPECT_EQ(at(0, 1), '+');
    EXPECT_EQ(at(39, 24), '+');
    EXPECT_EQ(at(10, 1), '-');
    EXPECT_EQ(at(0, 12), '!');
    EXPECT_EQ(at(39, 12), '!');
    EXPECT_EQ(at(20, 12), '+') << "the first pass of a turn shows the other glyph";
    EXPECT_EQ(pcm_ScreenRow(0).size(), 40u);
    EXPECT_EQ(play.newBoard.substr(0, 41), pad("0 DY:2 FR:1 LV:1") + "\n");
    EXPECT_EQ(play.minesAfterFirstMove, 0);
    EXPECT_GE(play.moves, 1);
    EXPECT_LT(play.moves, 300) << "no item reached";

    // The score of the game, as its status line showed it, is the new best.
    const std::string score = play.statusBeforeQuit.substr(0, play.statusBeforeQuit.find(' '));
    EXPECT_NE(score, "0") << play.statusBeforeQuit;
    EXPECT_NE(play.statusBeforeQuit.find(" LV:1 "), std::string::npos) << play.statusBeforeQuit;
    EXPECT_NE(play.secondTitle.find(highScoreRows(score)), std::string::npos) << play.secondTitle;

    // Esc leaves the title on the display and the speaker silent.
    EXPECT_EQ(pcm_ScreenRow(15), pad("HIT SPACE"));
    EXPECT_FALSE(pcm_SpeakerSounding());
    pcm_Reset();
}
