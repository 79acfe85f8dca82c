// The X server's share of a timed batch of frames: the server does what a
// client asked of it in its own time, so a batch is timed until a round
// trip on the window's connection, after which the server has done it all
// (drawn every image, swapped every buffer). Nothing where the window is
// not on X (the dummy driver).
#ifndef VUK_BENCH_COMMON_SERVER_SYNC_H
#define VUK_BENCH_COMMON_SERVER_SYNC_H

#include <SDL.h>

void bench_ServerSync(SDL_Window* window);

#endif
