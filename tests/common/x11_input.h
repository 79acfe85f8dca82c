// The X server's input as a test leaves it for the next one, and the close
// request that a window manager would send. Window tests
// share one X server that never resets, so a key that a test left down
// (xdotool gives up on a key's release when the window that took the press
// has gone) would reach the next program as a press of its own.
#ifndef VUK_TESTS_COMMON_X11_INPUT_H
#define VUK_TESTS_COMMON_X11_INPUT_H

// Releases every key that the server holds down and gives the keyboard's
// focus back to the window under the pointer (PointerRoot), on the display
// that DISPLAY names. Does nothing without a display.
void x11_RestoreInput(void);

// What a window manager sends when the user closes the window with the X
// id `window` (WM_DELETE_WINDOW); false without a display.
bool x11_RequestClose(unsigned long window);

#endif
