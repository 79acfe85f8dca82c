// The primitives home of the DOS build in a Linux terminal: the PC model
// does the work of the BIOS and DOS, and this file connects the model to
// the terminal. Its screen is shown in the terminal (only the cells that
// changed are sent), key presses are typed into DOS's type-ahead and the
// keyboard port, the tick word follows the monotonic clock, and the speaker
// plays through the audio device.
//
// Everything starts on the first primitive call. The model calls back on
// console status with no key, on console read while it waits, and on every
// read of the tick word; those calls take the keys, bring the terminal up
// to date and, when the program is spinning on them, pause briefly, so that
// its busy waits do not burn a core.
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cerrno>
#include <langinfo.h>
#include <string_view>

#include "vuk/dos/model/pcmodel.h"
#include "vuk/dos/pc.h"
#include "vuk/dos/term/keydecode.h"
#include "vuk/dos/term/screendiff.h"
#include "vuk/dos/term/terminal.h"
#include "vuk/dos/term/ticks.h"
#include "vuk/dos/term/tone.h"

enum : uint64_t {
    US = 1000,
    MS = 1000 * US,
    ESC_WAIT = 50 * MS,  // an Esc with nothing after it for this long is a key
    SPIN_GAP = 250 * US, // calls closer than this mean a busy loop
    PAUSE = 10 * MS,     // the longest pause of one call
    SMALL_WAIT = 100 * MS,
};

static bool started;
static uint64_t startedAt;
static uint64_t idleEndedAt;
static bool tickRead; // the idle call comes from a read of the tick word
static KEYDEC_State decoder;
static uint64_t lastByteAt;
static bool breakDue; // the last key's release is still to show at port 60h
static uint8_t lastMake;
static bool utf8;
static SCRDIFF_State shown;
static uint32_t shownChanges;
static uint8_t characters[SCRDIFF_CELLS];
static uint8_t colours[SCRDIFF_CELLS];
static char output[SCRDIFF_MAX_OUTPUT];

static void typeKey(const KEYDEC_Key& key) {
    if (key.character == KEYDEC_CTRL_C) {
        term_Interrupt();
    }
    if (key.character == 0) {
        pcm_TypeExtended(key.scan);
    } else {
        pcm_TypeByte(key.character);
    }
    lastMake = key.scan;
    pcm_SetPort60(lastMake);
    breakDue = true;
}

// Types every key the terminal has sent; true when there was one.
static bool pumpInput(void) {
    if (breakDue) {
        pcm_SetPort60(static_cast<uint8_t>(lastMake | 0x80));
        breakDue = false;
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

// The model's cells as the terminal shows them. In text modes the
// attribute holds both colours (bit 7 is blink, not shown); in graphics
// modes a character has only its foreground, on the BIOS background.
static void render(void) {
    if (shown.known != 0 && pcm_screen.changes == shownChanges) {
        return;
    }
    const bool graphics = pcm_screen.mode >= 0x04 && pcm_screen.mode != 0x07;
    for (uint16_t i = 0; i < SCRDIFF_CELLS; ++i) {
        characters[i] = pcm_screen.chars[i];
        const uint8_t attr = pcm_screen.attrs[i];
        colours[i] = graphics
                         ? static_cast<uint8_t>((pcm_screen.background & 15) << 4 | (attr & 15))
                         : static_cast<uint8_t>(attr & 0x7F);
    }
    term_Write(output, scrdiff_Render(&shown, characters, colours, output));
    shownChanges = pcm_screen.changes;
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
                        if (bytes[i] == KEYDEC_CTRL_C) {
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

static void idle(void*) {
    const uint64_t now = ticks_Now();
    const bool spinning = now - idleEndedAt < SPIN_GAP;
    const bool afterTick = tickRead;
    tickRead = false;
    if (term_Resized()) {
        fitScreen();
    }
    const bool typed = pumpInput();
    render();
    if (spinning && !typed) {
        uint64_t pause = PAUSE;
        if (afterTick) {
            const uint64_t next = ticks_ToNext(now - startedAt);
            pause = next < pause ? next : pause;
        }
        if (keydec_Pending(&decoder)) {
            const uint64_t held = now - lastByteAt;
            const uint64_t left = held < ESC_WAIT ? ESC_WAIT - held : 0;
            pause = left < pause ? left : pause;
        }
        if (term_Wait(static_cast<uint32_t>(pause / US))) {
            pumpInput();
        }
    }
    idleEndedAt = ticks_Now();
}

static uint16_t tickSource(void*) {
    tickRead = true;
    return static_cast<uint16_t>(ticks_Of(ticks_Now() - startedAt));
}

static void speakerChanged(void*) {
    tone_Set(pcm_SpeakerDivisor(), pcm_SpeakerSounding());
}

static void exitProgram(uint8_t status, void*) {
    std::exit(status);
}

static void finish(void) {
    term_Leave();
    tone_Close();
}

static bool localeIsUtf8(void) {
    const char* was = std::setlocale(LC_CTYPE, "");
    const bool yes = was != nullptr && std::string_view(nl_langinfo(CODESET)) == "UTF-8";
    std::setlocale(LC_CTYPE, "C");
    return yes;
}

static void start(void) {
    started = true;
    if (!term_IsTerminal()) {
        std::fprintf(stderr, "%s: standard input and output must be a terminal\n",
                     program_invocation_short_name);
        std::exit(2);
    }
    pcm_SetLogging(false); // the call log would grow for as long as the game runs
    pcm_SetIdleHook(idle, nullptr);
    pcm_SetTickSource(tickSource, nullptr);
    pcm_SetExitHook(exitProgram, nullptr);
    pcm_SetSpeakerHook(speakerChanged, nullptr);
    startedAt = ticks_Now();
    utf8 = localeIsUtf8();
    tone_Open();
    if (!term_Enter()) {
        tone_Close();
        std::fprintf(stderr, "%s: cannot set the terminal up\n", program_invocation_short_name);
        std::exit(2);
    }
    std::atexit(finish);
    fitScreen();
}

void pc_Int(uint8_t number, PC_Regs* regs) {
    if (!started) {
        start();
    }
    pcm_Int(number, regs);
}

uint8_t pc_In(uint16_t port) {
    if (!started) {
        start();
    }
    return pcm_In(port);
}

void pc_Out(uint16_t port, uint8_t value) {
    if (!started) {
        start();
    }
    pcm_Out(port, value);
}

uint16_t pc_Peek16(uint16_t segment, uint16_t offset) {
    if (!started) {
        start();
    }
    return pcm_Peek16(segment, offset);
}
