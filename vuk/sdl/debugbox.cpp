// A message box for debugging: a text and two numbers.
#include <cstdio>

#include <unistd.h>

#include "vuk/sdl/vuksdl_int.h"
#include "vuk/vuk.h"

// Text that does not fit the 255-byte buffer is cut short.
void VUK__DebugPrint2(const char* text, int32_t a, int32_t b) {
    char message[255];
    std::snprintf(message, sizeof message, "%s:%ld,%ld", text, static_cast<long>(a),
                  static_cast<long>(b));
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Info", message, nullptr);
    sleep(1);
}
