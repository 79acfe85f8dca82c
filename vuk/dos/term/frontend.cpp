// The terminal front end of the PC model: the model's screen shown in the
// terminal the program was started from (only the cells that changed are
// sent), and the terminal's key bytes decoded into PC keys. Everything
// else that a model-backed program needs comes from vuk/dos/host/.
#include "vuk/dos/term/frontend.h"

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <langinfo.h>
#include <string_view>

#include "vuk/dos/host/host.h"
#include "vuk/dos/host/ticks.h"
#include "vuk/dos/model/pcmodel.h"
#include "vuk/dos/term/keydecode.h"
#include "vuk/dos/term/screendiff.h"
#include "vuk/dos/term/terminal.h"

enum : uint64_t {
    US = 1000,
    MS = 1000 * US,
    ESC_WAIT = 50 * MS, // an Esc with nothing after it for this long is a key
    SMALL_WAIT = 100 * MS,
};

static KEYDEC_State decoder;
static uint64_t lastByteAt;
static bool utf8;
static SCRDIFF_State shown;
static uint32_t shownChanges;
static uint8_t characters[SCRDIFF_CELLS];
static uint8_t colours[SCRDIFF_CELLS];
static char output[SCRDIFF_MAX_OUTPUT];

static void typeKey(const KEYDEC_Key& key) {
    if (key.character == PCKEY_CTRL_C) {
        term_Interrupt();
    }
    host_TypeKey(key.character, key.scan);
}

static bool bigEnough(void) {
    uint16_t columns = 0;
    uint16_t rows = 0;
    if (!term_Size(&columns, &rows)) {
        return true; // a terminal that does not say its size gets the game
    }
    if (columns >= SCRDIFF_COLUMNS && rows >= SCRDIFF_ROWS) {
        return true;
    }
    char text[200];
    std::snprintf(text, sizeof text,
                  "\x1b[0m\x1b[2J\x1b[HTerminal too small: %u x %u.\r\nThe game needs %d x %d."
                  "\r\nPlease enlarge it.\r\n(Ctrl-C quits)",
                  columns, rows, SCRDIFF_COLUMNS, SCRDIFF_ROWS);
    term_WriteText(text);
    return false;
}

// While the terminal is too small the program waits here; keys other than
// Ctrl-C are dropped. Afterwards the screen is drawn afresh.
static void fitScreen(void) {
    if (!bigEnough()) {
        for (;;) {
            if (term_Wait(SMALL_WAIT / US)) {
                uint8_t bytes[256];
                for (uint32_t n; (n = term_Read(bytes, sizeof bytes)) > 0;) {
                    for (uint32_t i = 0; i < n; ++i) {
                        if (bytes[i] == PCKEY_CTRL_C) {
                            term_Interrupt();
                        }
                    }
                }
            }
            if (term_Resized() && bigEnough()) {
                break;
            }
        }
        keydec_Reset(&decoder);
    }
    scrdiff_Reset(&shown, utf8);
}

// Types every key the terminal has sent; true when there was one.
static bool takeKeys(void) {
    if (term_Resized()) {
        fitScreen();
    }
    bool typed = false;
    KEYDEC_Key keys[KEYDEC_MAX_KEYS];
    uint8_t bytes[256];
    for (uint32_t n; (n = term_Read(bytes, sizeof bytes)) > 0;) {
        lastByteAt = ticks_Now();
        for (uint32_t i = 0; i < n; ++i) {
            const uint8_t count = keydec_Feed(&decoder, bytes[i], keys);
            for (uint8_t k = 0; k < count; ++k) {
                typeKey(keys[k]);
                typed = true;
            }
        }
    }
    if (keydec_Pending(&decoder) && ticks_Now() - lastByteAt >= ESC_WAIT) {
        const uint8_t count = keydec_Flush(&decoder, keys);
        for (uint8_t k = 0; k < count; ++k) {
            typeKey(keys[k]);
            typed = true;
        }
    }
    return typed;
}

// The model's cells as the monitor shows them, foreground in the low
// nibble and background in the high one.
static void showScreen(void) {
    if (shown.known != 0 && pcm_screen.changes == shownChanges) {
        return;
    }
    for (uint16_t i = 0; i < SCRDIFF_CELLS; ++i) {
        const PCM_Cell cell = pcm_ShownCell(i);
        characters[i] = cell.character;
        colours[i] = static_cast<uint8_t>(cell.background << 4 | cell.foreground);
    }
    term_Write(output, scrdiff_Render(&shown, characters, colours, output));
    shownChanges = pcm_screen.changes;
}

// A held Esc is decided within ESC_WAIT of its byte, so the wait ends then.
static bool waitForKeys(uint64_t nanoseconds) {
    if (keydec_Pending(&decoder)) {
        const uint64_t held = ticks_Now() - lastByteAt;
        const uint64_t left = held < ESC_WAIT ? ESC_WAIT - held : 0;
        nanoseconds = left < nanoseconds ? left : nanoseconds;
    }
    return term_Wait(static_cast<uint32_t>(nanoseconds / US));
}

static bool localeIsUtf8(void) {
    const char* was = std::setlocale(LC_CTYPE, "");
    const bool yes = was != nullptr && std::string_view(nl_langinfo(CODESET)) == "UTF-8";
    std::setlocale(LC_CTYPE, "C");
    return yes;
}

static void openTerminal(void) {
    if (!term_IsTerminal()) {
        std::fprintf(stderr, "%s: standard input and output must be a terminal\n",
                     program_invocation_short_name);
        std::exit(2);
    }
    utf8 = localeIsUtf8();
    if (!term_Enter()) {
        std::fprintf(stderr, "%s: cannot set the terminal up\n", program_invocation_short_name);
        std::exit(2);
    }
    fitScreen();
}

static void closeTerminal(void) {
    term_Leave();
}

const HOST_FrontEnd term_frontEnd = {openTerminal, takeKeys, showScreen, waitForKeys,
                                     closeTerminal};
