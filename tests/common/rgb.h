// A pixel's colour for the tests' asserts, and the colour that VUK clears
// its window to.
#ifndef VUK_TESTS_COMMON_RGB_H
#define VUK_TESTS_COMMON_RGB_H

#include <cstdint>
#include <ostream>

struct Rgb {
    uint8_t r, g, b;
    bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
    bool operator!=(const Rgb& o) const { return !(*this == o); }
    bool operator<(const Rgb& o) const { return r != o.r ? r < o.r : g != o.g ? g < o.g : b < o.b; }
};

inline std::ostream& operator<<(std::ostream& os, const Rgb& c) {
    return os << "(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ")";
}

// The colour the window is cleared to before the cells are drawn.
constexpr Rgb kClear = {0, 16, 32};

#endif
