// tromblix, the mines game: its state and operations.
//
// The game keeps no board of its own: the board is the 40 x 25 cell grid of
// VUK's DOS build, and every rule is decided from the character that a cell
// holds (VUK_ScreenGet), never from its colour. A cell index is
// column + 40 x row.
#ifndef GAME_MINES_H
#define GAME_MINES_H

#include <cstdint>

// Board geometry and the cells that matter to the rules.
enum {
    MINES_WIDTH = 40,
    MINES_START = 12 * MINES_WIDTH + 20, // the player's cell at a level's start
    // The player between turns (it flashes with '+' while a key is awaited);
    // also the game's icon on Linux (game/icon.cpp).
    MINES_PLAYER = '*',
    MINES_PLAYER_COLOUR = 15,
};

// Game state, all zero at program start; every number wraps.
extern uint8_t hearts;   // counts down from 4; the level is done at 1
extern uint8_t freeze;   // turns left without falling mines
extern uint8_t playery;  // the player's row, 2-23 in play
extern uint8_t playerx;  // the player's column, 1-38 in play
extern uint8_t dynamite; // dynamite held
extern uint16_t score;   // score of the current game
extern uint8_t level;    // level number
extern uint16_t hiscore; // best score since the program started
extern uint8_t key;      // the current turn's key, upper-cased

// Move keys in three rows of four ("QWE", "ASD", "ZXC", each ending in 0):
// the key at index i moves (i & 3) - 1 columns and (i >> 2) - 1 rows.
extern const uint8_t movekeys[12];

// Board and levels.
void mines_NewGame(void);      // level 0, score 0, dynamite 2, then level 1
void mines_NewLevel(void);     // next level: walls, player, items, status
uint16_t mines_FreeCell(void); // a random empty cell, 0 after 56 misses
void mines_Status(void);       // the status line on row 0
void mines_Crackle(uint8_t n); // n random tones, then silence

// Play.
void mines_Title(void);            // title screen; returns on space, Esc exits
uint8_t mines_Turn(void);          // one turn; 1 when the game is over
[[noreturn]] void mines_Run(void); // title, game and pause, forever

#endif
