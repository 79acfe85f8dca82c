// The icon of tromblix's Linux program: the player's cell, white on black,
// as the window shows it. The window sets it (vuk/dos/window/winicon.h),
// and desktop/make_icons.cpp draws the installed icons from it.
#include "game/mines.h"
#include "vuk/dos/linux/entry.h"

const unsigned char vuk_dos_icon[2] = {MINES_PLAYER, MINES_PLAYER_COLOUR};
