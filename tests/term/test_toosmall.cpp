// The too-small message: at every size from 1 x 1 up it fits the terminal
// without a wrap (so nothing scrolls away), and it keeps the sizes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vuk/dos/term/toosmall.h"

namespace {

// Splits the text, whose length is n, at each CR LF. A CR LF at the very end would add an empty
// last line, so it would show up here as one row too many.
std::vector<std::string> lines(uint16_t columns, uint16_t rows) {
    char out[TOOSMALL_MAX_TEXT];
    const uint32_t n = toosmall_Text(columns, rows, 40, 25, out);
    std::vector<std::string> result;
    std::string text(out, n);
    for (size_t at = 0;;) {
        const size_t end = text.find("\r\n", at);
        // On the last line end is npos, so the count is far too large and substr stops at the end
        // of the text.
        result.push_back(text.substr(at, end - at));
        if (end == std::string::npos) {
            return result;
        }
        at = end + 2;
    }
}

bool holds(const std::vector<std::string>& text, const std::string& part) {
    for (const std::string& line : text) {
        if (line.find(part) != std::string::npos) {
            return true;
        }
    }
    return false;
}

} // namespace

TEST(TooSmall, EachSizeGetsTheLongestFormThatFits) {
    using Lines = std::vector<std::string>;
    // Several widths are exact fits: "Ctrl-C quits" takes all 12 columns and is left out at 10,
    // and "10x1<40x25" fills 10. At 39 x 3 it is the rows that cost the fourth line. Under 3
    // columns even the size is cut, "2x1" to "2x".
    const struct {
        uint16_t columns, rows;
        Lines text;
    } cases[] = {
        {36,
         20,
         {"Terminal too small: 36 x 20.", "The game needs 40 x 25.", "Please enlarge it.",
          "(Ctrl-C quits)"}},
        {39, 3, {"Terminal too small: 39 x 3.", "The game needs 40 x 25.", "Please enlarge it."}},
        {20, 2, {"Too small: 20 x 2", "Needs 40 x 25"}},
        {12, 24, {"Too small:", "12 x 24", "Needs", "40 x 25", "Ctrl-C quits"}},
        {10, 5, {"Too small:", "10 x 5", "Needs", "40 x 25"}},
        {80, 1, {"Terminal too small: 80 x 1, needs 40 x 25"}},
        {30, 1, {"Too small: 30x1 < 40x25"}},
        {10, 1, {"10x1<40x25"}},
        {6, 2, {"6x2", "<40x25"}},
        {5, 5, {"5x5", "need", "40x25"}},
        {3, 3, {"3x3"}},
        {2, 1, {"2x"}},
        {1, 1, {"1"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(lines(c.columns, c.rows), c.text) << c.columns << " x " << c.rows;
    }
}

TEST(TooSmall, NeverWiderOrTallerThanTheTerminalAndKeepsTheSizes) {
    for (uint16_t columns = 1; columns < 80; ++columns) {
        for (uint16_t rows = 1; rows < 40; ++rows) {
            // Both sides must reach 40 x 25 for the message not to apply, so 79 x 24 and 39 x 39
            // are still checked.
            if (columns >= 40 && rows >= 25) {
                continue;
            }
            const std::vector<std::string> text = lines(columns, rows);
            const std::string where = std::to_string(columns) + " x " + std::to_string(rows);
            ASSERT_LE(text.size(), rows) << where;
            for (const std::string& line : text) {
                ASSERT_LE(line.size(), columns) << where;
            }
            // The longer forms write the size with spaces and the shorter ones without, so either
            // will do. Where even the compact size is too wide, as "3x10" is in 3 columns, only
            // the fit is checked.
            const std::string compact = std::to_string(columns) + "x" + std::to_string(rows);
            if (compact.size() <= columns) {
                ASSERT_TRUE(holds(text, compact) || holds(text, where)) << where;
            }
        }
    }
    // Five-digit sizes (a wide, flat terminal) still fit.
    const std::vector<std::string> wide = lines(65535, 1);
    EXPECT_EQ(wide, (std::vector<std::string>{"Terminal too small: 65535 x 1, needs 40 x 25"}));
}
