// The PC model's state, set-up, inspection and call log, and the dispatch
// of the four platform operations.
#include "vuk/dos/model/pcmodel.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "vuk/dos/model/pcm_int.h"

// Holds the global records that make up the model and the calls that fill, read and clear them.
// Platform calls enter through pcm_Int here and through pcm_In, pcm_Out and pcm_Peek16 in
// pcm_io.cpp; they work on the same records, which the inspection calls then read. The definitions
// must stay above `initialised`, whose initialiser runs pcm_Reset: objects in one source file are
// constructed in order, so the type-ahead and the log exist before they are cleared.
PCM_Screen pcm_screen;
PCM_Speaker pcm_speaker;
PCM_State pcm_state;
PCM_Hooks pcm_hooks;

void pcm_Logf(const char* format, ...) {
    if (!pcm_state.logging) {
        return;
    }
    char line[160];
    va_list args;
    va_start(args, format);
    // Text beyond 159 characters is cut, as the terminating zero needs the last place.
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    pcm_state.log.emplace_back(line);
}

void pcm_Idle(void) {
    if (pcm_hooks.idle != nullptr) {
        pcm_hooks.idle(pcm_hooks.idleUser);
    }
}

void pcm_Reset(void) {
    pcm_screen = PCM_Screen{};
    pcm_screen.mode = 0x03;
    pcm_ClearScreen(0x07);
    // pcm_ClearScreen has just counted one change, so the count is zeroed after it.
    pcm_screen.changes = 0;
    pcm_speaker = PCM_Speaker{};
    pcm_state.typeahead.clear();
    pcm_state.log.clear();
    pcm_state.tick = 0;
    pcm_state.tickStep = 1;
    pcm_state.port60 = 0;
    pcm_state.latchHigh = false;
    pcm_state.latchLow = 0;
    pcm_state.exited = false;
    pcm_state.exitStatus = 0;
    pcm_state.logging = true;
    pcm_hooks = PCM_Hooks{};
}

// The model starts in its power-on state without an explicit reset.
[[maybe_unused]] static const bool initialised = (pcm_Reset(), true);

void pcm_SetTick(uint16_t tick) {
    pcm_state.tick = tick;
}
// Asking here does not advance the counter, unlike pcm_Peek16, which bypasses the counter
// altogether while a tickSource hook is set.
uint16_t pcm_Tick(void) {
    return pcm_state.tick;
}
void pcm_SetTickStep(uint16_t step) {
    pcm_state.tickStep = step;
}

void pcm_TypeKeys(const char* text) {
    // A zero byte ends the text, so a key that starts with 0 has to come through pcm_TypeExtended
    // or pcm_TypeByte.
    for (const char* p = text; *p != 0; ++p) {
        pcm_state.typeahead.push_back(static_cast<uint8_t>(*p));
    }
}

void pcm_TypeByte(uint8_t byte) {
    pcm_state.typeahead.push_back(byte);
}

void pcm_TypeExtended(uint8_t code) {
    pcm_state.typeahead.push_back(0);
    pcm_state.typeahead.push_back(code);
}

size_t pcm_KeysWaiting(void) {
    return pcm_state.typeahead.size();
}

// A 0 and the byte after it are one key; so is the second byte alone once
// its 0 has been read.
size_t pcm_KeysInBuffer(void) {
    size_t keys = 0;
    const size_t bytes = pcm_state.typeahead.size();
    for (size_t i = 0; i < bytes; ++keys) {
        // Bytes 0, 72, 65 move i from 0 to 2 to 3 and give two keys. A 0 in last place has no
        // partner and counts as one key.
        i += pcm_state.typeahead[i] == 0 && i + 1 < bytes ? 2 : 1;
    }
    return keys;
}

void pcm_SetPort60(uint8_t scancode) {
    pcm_state.port60 = scancode;
}
// Sets the field directly: unlike pcm_Out to port 61h, it neither raises pcm_speaker.changes nor
// calls the speaker hook.
void pcm_SetPort61(uint8_t value) {
    pcm_speaker.port61 = value;
}

uint16_t pcm_SpeakerDivisor(void) {
    return pcm_speaker.divisor;
}
uint8_t pcm_SpeakerGate(void) {
    return static_cast<uint8_t>(pcm_speaker.port61 & 3);
}
bool pcm_SpeakerSounding(void) {
    return pcm_SpeakerGate() == 3;
}

std::string pcm_ScreenRow(uint8_t row) {
    std::string text;
    if (row >= PCM_ROWS) {
        return text;
    }
    for (int column = 0; column < PCM_COLUMNS; ++column) {
        const uint8_t c = pcm_screen.chars[row * PCM_COLUMNS + column];
        text += (c >= 32 && c < 127) ? static_cast<char>(c) : '.';
    }
    return text;
}

std::string pcm_ScreenText(void) {
    std::string text;
    for (uint8_t row = 0; row < PCM_ROWS; ++row) {
        text += pcm_ScreenRow(row);
        text += '\n';
    }
    return text;
}

uint8_t pcm_CharAt(uint8_t column, uint8_t row) {
    if (column >= PCM_COLUMNS || row >= PCM_ROWS) {
        return 0;
    }
    return pcm_screen.chars[row * PCM_COLUMNS + column];
}

uint8_t pcm_AttrAt(uint8_t column, uint8_t row) {
    if (column >= PCM_COLUMNS || row >= PCM_ROWS) {
        return 0;
    }
    return pcm_screen.attrs[row * PCM_COLUMNS + column];
}

PCM_Cell pcm_ShownCell(uint16_t index) {
    if (index >= PCM_CELLS) {
        return PCM_Cell{32, 0, 0};
    }
    const uint8_t attr = pcm_screen.attrs[index];
    if (pcm_GraphicsMode()) {
        return PCM_Cell{pcm_screen.chars[index], static_cast<uint8_t>(attr & 15),
                        static_cast<uint8_t>(pcm_screen.background & 15)};
    }
    // Attribute 9Eh gives foreground 14 and background 1: the shift leaves 9, and the mask drops
    // the blink bit.
    return PCM_Cell{pcm_screen.chars[index], static_cast<uint8_t>(attr & 15),
                    static_cast<uint8_t>((attr >> 4) & 7)};
}

bool pcm_Exited(void) {
    return pcm_state.exited;
}
uint8_t pcm_ExitStatus(void) {
    return pcm_state.exitStatus;
}

// The reference is to the live log: later calls add to it, and pcm_Reset or pcm_ClearLog empties
// it.
const std::vector<std::string>& pcm_Log(void) {
    return pcm_state.log;
}

std::string pcm_LogText(void) {
    std::string text;
    for (const std::string& line : pcm_state.log) {
        text += line;
        text += '\n';
    }
    return text;
}

void pcm_ClearLog(void) {
    pcm_state.log.clear();
}
void pcm_SetLogging(bool on) {
    pcm_state.logging = on;
}

void pcm_Int(uint8_t number, PC_Regs* regs) {
    const PC_Regs in = *regs;
    if (number == 0x10) {
        pcm_Logf("int 10 ax=%04x bx=%04x cx=%04x dx=%04x", in.x.ax, in.x.bx, in.x.cx, in.x.dx);
        pcm_VideoInt(regs);
    } else if (number == 0x21) {
        pcm_DosInt(regs);
    } else {
        // The registers stay as they were; only the log shows the call.
        pcm_Logf("int %02x ax=%04x bx=%04x cx=%04x dx=%04x (not modelled)", number, in.x.ax,
                 in.x.bx, in.x.cx, in.x.dx);
    }
}
