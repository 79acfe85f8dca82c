// Reads the demo's cell grid back as text for asserts.
#ifndef VUK_TESTS_DEMO_GRID_TEXT_H
#define VUK_TESTS_DEMO_GRID_TEXT_H

#include <string>

#include "vuk/vuk.h"

// The characters of one row, trailing spaces dropped.
inline std::string rowText(int row) {
    std::string text(reinterpret_cast<const char*>(&VUK__Vdu[row * VUK_COLUMNS]), VUK_COLUMNS);
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

#endif
