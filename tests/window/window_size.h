// Resizes VUK's window for the refresh tests, and fails the test unless SDL
// took the size exactly.
#ifndef VUK_TESTS_WINDOW_WINDOW_SIZE_H
#define VUK_TESTS_WINDOW_WINDOW_SIZE_H

#include <gtest/gtest.h>

#include <SDL.h>

#include "vuk/sdl/vuksdl_int.h"

inline void resizeWindow(int w, int h) {
    SDL_SetWindowSize(VUK__hWin, w, h);
    int aw = 0, ah = 0;
    SDL_GetWindowSize(VUK__hWin, &aw, &ah);
    ASSERT_EQ(aw, w);
    ASSERT_EQ(ah, h);
}

#endif
