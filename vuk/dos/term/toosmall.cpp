// The too-small message (see toosmall.h).
#include "vuk/dos/term/toosmall.h"

#include <cstdio>
#include <cstring>

enum : uint16_t { WIDEST = 64, FORM_LINES = 5 };

// In the forms, \1 stands for the terminal's size as "36 x 20", \2 for
// "36x20", \3 for the size needed as "40 x 25" and \4 for "40x25".
struct Form {
    const char* lines[FORM_LINES];
    uint8_t needed; // lines that must fit; the others follow while they do
};

// The first form whose needed lines fit is shown; the longest first.
static const Form forms[] = {
    {{"Terminal too small: \1.", "The game needs \3.", "Please enlarge it.", "(Ctrl-C quits)"}, 2},
    {{"Too small: \1", "Needs \3", "Enlarge it", "Ctrl-C quits"}, 2},
    {{"Too small:", "\1", "Needs", "\3", "Ctrl-C quits"}, 4},
    {{"Terminal too small: \1, needs \3"}, 1},
    {{"Too small: \2 < \4"}, 1},
    {{"\1 < \3"}, 1},
    {{"\2<\4"}, 1},
    {{"\2", "<\4"}, 2},
    {{"\2", "need", "\4"}, 3},
    {{"\2"}, 1},
};

struct Sizes {
    char spaced[2][16];
    char compact[2][16];
};

// A form's line with the sizes put in; its length, or more than `limit`
// when it does not fit.
static uint32_t expand(const char* line, const Sizes& sizes, char* out, uint32_t limit) {
    uint32_t n = 0;
    for (const char* p = line; *p != 0; ++p) {
        const char* part = nullptr;
        switch (*p) {
        case '\1':
            part = sizes.spaced[0];
            break;
        case '\2':
            part = sizes.compact[0];
            break;
        case '\3':
            part = sizes.spaced[1];
            break;
        case '\4':
            part = sizes.compact[1];
            break;
        default:
            break;
        }
        const uint32_t length = part != nullptr ? static_cast<uint32_t>(std::strlen(part)) : 1;
        if (n + length > limit) {
            return limit + 1;
        }
        std::memcpy(out + n, part != nullptr ? part : p, length);
        n += length;
    }
    return n;
}

static bool fits(const Form& form, uint16_t columns, uint16_t rows, const Sizes& sizes) {
    if (form.needed > rows) {
        return false;
    }
    char line[WIDEST];
    for (uint8_t i = 0; i < form.needed; ++i) {
        if (expand(form.lines[i], sizes, line, columns) > columns) {
            return false;
        }
    }
    return true;
}

uint32_t toosmall_Text(uint16_t columns, uint16_t rows, uint16_t needColumns, uint16_t needRows,
                       char* out) {
    Sizes sizes;
    std::snprintf(sizes.spaced[0], sizeof sizes.spaced[0], "%u x %u", columns, rows);
    std::snprintf(sizes.compact[0], sizeof sizes.compact[0], "%ux%u", columns, rows);
    std::snprintf(sizes.spaced[1], sizeof sizes.spaced[1], "%u x %u", needColumns, needRows);
    std::snprintf(sizes.compact[1], sizeof sizes.compact[1], "%ux%u", needColumns, needRows);
    // No form's line is wider than this, even with five-digit sizes.
    const uint16_t width = columns < WIDEST ? columns : uint16_t{WIDEST};
    const size_t count = sizeof forms / sizeof forms[0];
    size_t chosen = count - 1;
    for (size_t i = 0; i < count; ++i) {
        if (fits(forms[i], static_cast<uint16_t>(width), rows, sizes)) {
            chosen = i;
            break;
        }
    }
    const Form& form = forms[chosen];
    uint32_t n = 0;
    for (uint16_t i = 0; i < rows && i < FORM_LINES && form.lines[i] != nullptr; ++i) {
        char line[WIDEST];
        uint32_t length = expand(form.lines[i], sizes, line, width);
        if (length > width) {
            if (i >= form.needed) {
                break; // a line that is not needed and does not fit ends the message
            }
            // Only the last form can get here: its figures cut at the edge.
            std::memcpy(line, sizes.compact[0], width);
            length = width;
        }
        if (i > 0) {
            out[n++] = '\r';
            out[n++] = '\n';
        }
        std::memcpy(out + n, line, length);
        n += length;
    }
    return n;
}
