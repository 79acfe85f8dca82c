// A message for debugging: a text and two numbers, shown in the page.
#include <cstdio>

#include "vuk/vuk.h"
#include "vuk/web/web_int.h"

// Text that does not fit the 255-byte buffer is cut short; the program goes
// on after a second, as after the desktop's message box.
void VUK__DebugPrint2(const char* text, int32_t a, int32_t b) {
    char message[255];
    std::snprintf(message, sizeof message, "%s:%ld,%ld", text, static_cast<long>(a),
                  static_cast<long>(b));
    VUK__PageSay(message);
    VUK__Yield(1000, 1);
}
