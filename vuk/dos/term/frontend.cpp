// The terminal front end of the PC model: the model's screen shown in the
// terminal the program was started from (only the cells that changed are
// sent), and the terminal's key bytes decoded into PC keys. Everything
// else that a model-backed program needs comes from vuk/dos/host/.
#include "vuk/dos/term/frontend.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "vuk/dos/host/host.h"
#include "vuk/dos/host/pckeys.h"
#include "vuk/dos/host/ticks.h"
#include "vuk/dos/model/pcmodel.h"
#include "vuk/dos/term/keydecode.h"
#include "vuk/dos/term/screendiff.h"
#include "vuk/dos/term/terminal.h"
#include "vuk/dos/term/termlocale.h"
#include "vuk/dos/term/termtype.h"
#include "vuk/dos/term/toosmall.h"

enum : uint64_t {
    US = 1000,
    MS = 1000 * US,
    ESC_WAIT = 50 * MS, // an Esc with nothing after it for this long is a key
    SMALL_WAIT = 100 * MS,
};

enum : uint8_t { CTRL_Z = 26 };

static KEYDEC_State decoder;
static uint64_t lastByteAt;
static bool utf8;
static TERMTYPE_Caps caps;
static SCRDIFF_State shown;
static uint32_t shownChanges;
static uint8_t characters[SCRDIFF_CELLS];
static uint8_t colours[SCRDIFF_CELLS];
static char* output; // scrdiff_MaxOutput bytes

// The terminal's own keys: Ctrl-C ends the program, Ctrl-Z stops it until
// it goes on; true for a key that is not to be typed.
static bool terminalKey(uint8_t character) {
    if (character == PCKEY_CTRL_C) {
        term_Interrupt();
    }
    if (character == CTRL_Z) {
        term_Suspend();
        return true;
    }
    return false;
}

static uint32_t put(TERMTYPE_String s, char* out, uint32_t n) {
    return termtype_Put(&caps, s, out, n);
}

static void setLeaveText(uint16_t rows) {
    char text[TERMTYPE_MAX_TEXT];
    term_SetLeaveText(text, termtype_LeaveText(&caps, rows, text));
}

static bool bigEnough(void) {
    uint16_t columns = 0;
    uint16_t rows = 0;
    // A terminal that does not say its size (or says 0) gets the game, and
    // may be just as large as the screen.
    if (!term_Size(&columns, &rows) || columns == 0 || rows == 0) {
        setLeaveText(SCRDIFF_ROWS);
        scrdiff_Reset(&shown, &caps, utf8, caps.cornerScrolls != 0);
        return true;
    }
    setLeaveText(rows);
    if (columns >= SCRDIFF_COLUMNS && rows >= SCRDIFF_ROWS) {
        const bool corner = columns == SCRDIFF_COLUMNS && rows == SCRDIFF_ROWS;
        scrdiff_Reset(&shown, &caps, utf8, corner && caps.cornerScrolls != 0);
        return true;
    }
    // A terminal that scrolls when its last cell is written gets lines
    // short of the last column.
    if (caps.cornerScrolls != 0 && columns > 1) {
        --columns;
    }
    char text[TERMTYPE_MAX_TEXT];
    uint32_t n = put(caps.reset, text, 0);
    n = put(caps.clear, text, n);
    n += toosmall_Text(columns, rows, SCRDIFF_COLUMNS, SCRDIFF_ROWS, text + n);
    term_Write(text, n);
    return false;
}

// While the terminal is too small the program waits here; keys other than
// Ctrl-C and Ctrl-Z are dropped. Afterwards the screen is drawn afresh.
static void fitScreen(void) {
    if (!bigEnough()) {
        for (;;) {
            if (term_Wait(SMALL_WAIT / US)) {
                uint8_t bytes[256];
                for (uint32_t n; (n = term_Read(bytes, sizeof bytes)) > 0;) {
                    for (uint32_t i = 0; i < n; ++i) {
                        terminalKey(bytes[i]);
                    }
                }
            }
            if (term_Resized() && bigEnough()) {
                break;
            }
        }
        keydec_Reset(&decoder);
    }
}

// The keys that the terminal has sent, at most `room`: bytes are read while
// they complete no key, and no more of them than can complete keys in that
// room; the host asks again for the rest.
static uint32_t takeKeys(PCKEY_Key* out, uint32_t room) {
    if (term_Resized()) {
        fitScreen();
    }
    uint32_t count = 0;
    KEYDEC_Key keys[KEYDEC_MAX_KEYS];
    uint8_t bytes[256];
    // Each byte completes at most KEYDEC_MAX_KEYS keys, and so does a flush.
    uint32_t most = room / KEYDEC_MAX_KEYS - 1;
    most = most < sizeof bytes ? most : sizeof bytes;
    auto add = [&](uint8_t n) {
        for (uint8_t k = 0; k < n; ++k) {
            if (!terminalKey(keys[k].character)) {
                out[count++] = keys[k];
            }
        }
    };
    for (uint32_t n; count == 0 && (n = term_Read(bytes, most)) > 0;) {
        lastByteAt = ticks_Now();
        for (uint32_t i = 0; i < n; ++i) {
            add(keydec_Feed(&decoder, bytes[i], keys));
        }
    }
    if (count == 0 && keydec_Pending(&decoder) && ticks_Now() - lastByteAt >= ESC_WAIT) {
        add(keydec_Flush(&decoder, keys));
    }
    return count;
}

// The cell where the PC shows its cursor: in the text modes, when on the
// screen.
static uint16_t cursorCell(void) {
    const uint8_t mode = pcm_screen.mode;
    if ((mode > 3 && mode != 7) || pcm_screen.cursorx >= SCRDIFF_COLUMNS ||
        pcm_screen.cursory >= SCRDIFF_ROWS) {
        return SCRDIFF_NO_CURSOR;
    }
    return static_cast<uint16_t>(pcm_screen.cursory * SCRDIFF_COLUMNS + pcm_screen.cursorx);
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
    term_Write(output, scrdiff_Render(&shown, characters, colours, cursorCell(), output));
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

// One line on standard error and status 2, before the terminal is touched.
[[noreturn]] __attribute__((format(printf, 1, 2))) static void refuse(const char* format, ...) {
    char line[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, line);
    std::exit(2);
}

static void openTerminal(void) {
    if (!term_IsTerminal()) {
        refuse("standard input and output must be a terminal");
    }
    const char* term = std::getenv("TERM");
    switch (termtype_Load(term, &caps)) {
    case TERMTYPE_USABLE:
        break;
    case TERMTYPE_UNSET:
        refuse("TERM is not set; a terminal with cursor addressing is needed");
    case TERMTYPE_UNKNOWN:
        refuse("TERM=%s is an unknown terminal type: the terminfo database has no entry for it "
               "(Debian's ncurses-term package has many more)",
               term);
    case TERMTYPE_NO_CURSOR:
        refuse("TERM=%s has no cursor addressing, which is needed", term);
    }
    output = static_cast<char*>(std::malloc(scrdiff_MaxOutput(&caps)));
    if (output == nullptr) {
        refuse("no memory for the screen's output");
    }
    utf8 = termlocale_IsUtf8();
    char text[TERMTYPE_MAX_TEXT];
    term_SetEnterText(text, termtype_EnterText(&caps, !utf8, text));
    setLeaveText(SCRDIFF_ROWS);
    if (!term_Enter()) {
        refuse("cannot set the terminal up");
    }
    fitScreen();
}

static void closeTerminal(void) {
    term_Leave();
}

const HOST_FrontEnd term_frontEnd = {openTerminal, takeKeys, showScreen, waitForKeys,
                                     closeTerminal};
