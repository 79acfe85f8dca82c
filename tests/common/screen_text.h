// Screens as text for the tests' asserts: rows of VUK's cell grid, lines
// padded to the width of the PC's text screen, and counts of a character on
// the game's playing area of any screen read a cell at a time.
#ifndef VUK_TESTS_COMMON_SCREEN_TEXT_H
#define VUK_TESTS_COMMON_SCREEN_TEXT_H

#include <cstdint>
#include <string>

#include "vuk/vuk.h"

// Reads the character at a column and row of a screen.
using CharAt = uint8_t (*)(uint8_t column, uint8_t row);

// The character that VUK's grid holds at a column and row.
inline uint8_t vukCharAt(uint8_t column, uint8_t row) {
    return VUK__Vdu[column + row * VUK_COLUMNS];
}

// The characters of one row of VUK's grid, trailing spaces dropped.
inline std::string rowText(int row) {
    std::string text(reinterpret_cast<const char*>(&VUK__Vdu[row * VUK_COLUMNS]), VUK_COLUMNS);
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

// The width of a row of the PC's text screen.
enum { TEXT_ROW_WIDTH = 40 };

// A line as a whole row of the PC's text screen shows it: padded with
// spaces to the row's width.
inline std::string pad(const std::string& line) {
    return line + std::string(TEXT_ROW_WIDTH - line.size(), ' ');
}

// How often a character stands on the game's playing area, rows 2 to 23 and
// columns 1 to 38, of the screen that `at` reads (VUK's grid unless told).
inline int countInPlay(uint8_t character, CharAt at = vukCharAt) {
    int n = 0;
    for (uint8_t row = 2; row <= 23; ++row) {
        for (uint8_t column = 1; column <= 38; ++column) {
            n += at(column, row) == character;
        }
    }
    return n;
}

#endif
