// The display beyond SDL (see display.h).
#include "vuk/display/display.h"

static bool isSet(const char* name) {
    const char* value = SDL_getenv(name);
    return value != nullptr && *value != '\0';
}

bool display_Named(void) {
    const char* driver = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    return isSet("DISPLAY") || isSet("WAYLAND_DISPLAY") || (driver != nullptr && *driver != '\0');
}
