// The game state of tromblix (see mines.h).
#include "game/mines.h"

uint8_t hearts;
uint8_t freeze;
uint8_t playery;
uint8_t playerx;
uint8_t dynamite;
uint16_t score;
uint8_t level;
uint16_t hiscore;
uint8_t key;
