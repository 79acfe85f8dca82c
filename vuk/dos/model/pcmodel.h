// A model of the parts of the IBM PC and DOS that the DOS build of VUK uses:
// the BIOS text screen of 40 x 25 cells, DOS console input with its
// type-ahead, the BIOS tick word at 0040:006Ch, the keyboard data port 60h,
// interval timer channel 2 (ports 43h, 42h) and the speaker gate (port 61h).
//
// One model serves every host-side way of running DOS code: the primitives
// home over it (pc_model.cpp) for tests and the Linux host programs, a
// terminal front end, and the CPU emulator that runs the real .COM. Every
// call that reaches the model is recorded as one readable line, e.g.
//   int 10 ax=0200 bx=0000 cx=0000 dx=0105
//   int 21 ax=0b00 bx=0000 cx=0000 dx=0000 -> ax=0bff
//   out 43 b6
//   in 61 -> 03
//   peek 0040:006c -> 0012
// so a test can see exactly what reached the platform.
//
// The model is one global instance; pcm_Reset() returns it to its power-on
// state (hooks included). It is single-threaded like the code it serves.
#ifndef VUK_DOS_MODEL_PCMODEL_H
#define VUK_DOS_MODEL_PCMODEL_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "vuk/dos/pc.h"

enum { PCM_COLUMNS = 40, PCM_ROWS = 25, PCM_CELLS = PCM_COLUMNS * PCM_ROWS };

// The BIOS screen of video page 0. Both video modes that the DOS build
// selects (13h and 01h) are 40 x 25 cells here; any other mode number is
// recorded and shown on the same grid. As on the PC, teletype output keeps
// a cell's attribute in text modes and paints it in colour BL in graphics
// modes (13h); character-and-attribute writes always set it. A host may read these fields at any
// time; `changes` grows by one with every change to a cell, the cursor, the
// mode or the background, so a front end can skip redraws cheaply.
struct PCM_Screen {
    uint8_t chars[PCM_CELLS];
    uint8_t attrs[PCM_CELLS]; // text modes: background << 4 | foreground
    uint8_t cursorx;          // column, 0-based
    uint8_t cursory;          // row, 0-based
    uint8_t mode;             // last mode set through INT 10h AH=00h
    uint8_t background;       // colour set through INT 10h AX=0B00h
    uint32_t changes;
};
extern PCM_Screen pcm_screen;

// The speaker side of the PC: timer channel 2 and port 61h.
struct PCM_Speaker {
    uint8_t control;  // last byte written to port 43h
    uint16_t divisor; // channel 2 divisor, latched on its high byte
    uint8_t port61;   // bit 0 timer 2 gate, bit 1 speaker data, others kept
    uint32_t changes; // grows with every divisor or port 61h write
};
extern PCM_Speaker pcm_speaker;

// --- Hooks ------------------------------------------------------------------

// Called when console status (INT 21h AH=0Bh) finds no key waiting, while
// console read (AH=08h) waits for a key, and on every read of the tick word.
// A host may type keys from here (they are seen at once), sleep, or leave
// the run (longjmp, exit, or the emulator's stop). Without an idle hook a
// console read with nothing typed returns 0 at once instead of waiting.
typedef void (*PCM_IdleHook)(void* user);
// Supplies the tick word in place of the model's own counter.
typedef uint16_t (*PCM_TickSource)(void* user);
// Called on INT 21h AH=4Ch with the exit status. The default ends the
// process with std::exit(status). If the hook returns, the call returns to
// the caller (the DOS build then spins, as after a real exit that failed).
typedef void (*PCM_ExitHook)(uint8_t status, void* user);
// Called after every change to the speaker (divisor or port 61h).
typedef void (*PCM_SpeakerHook)(void* user);

// Every hook of the model, each with the pointer it is called with. A host
// sets the fields it needs; a null hook means the default behaviour above.
// pcm_Reset() clears the record.
struct PCM_Hooks {
    PCM_IdleHook idle;
    void* idleUser;
    PCM_TickSource tickSource; // null: the model's own counter
    void* tickUser;
    PCM_ExitHook exit; // null: std::exit
    void* exitUser;
    PCM_SpeakerHook speaker;
    void* speakerUser;
};
extern PCM_Hooks pcm_hooks;

// --- Set-up and inspection -------------------------------------------------

// Power-on state: screen of spaces with attribute 07h, cursor home, mode 03h
// recorded, no keys waiting, tick 0 advancing by 1 per read, ports 60h and
// 61h 0, speaker divisor 0, empty log, logging on, no hooks.
void pcm_Reset(void);

// The model's own tick counter: the value the next read returns, and how
// much each read advances it afterwards (0 freezes it).
void pcm_SetTick(uint16_t tick);
uint16_t pcm_Tick(void);
void pcm_SetTickStep(uint16_t step);

// DOS type-ahead: bytes that console read returns, oldest first.
void pcm_TypeKeys(const char* text); // each byte as typed (no NUL)
void pcm_TypeByte(uint8_t byte);
void pcm_TypeExtended(uint8_t code); // a two-byte key: 0, then the code
size_t pcm_KeysWaiting(void);        // bytes
// Keys that wait: a two-byte key counts once, as it fills one place of the
// PC's keyboard buffer. The type-ahead itself has no limit, so tests can
// script runs of any length; a host that stands for a real keyboard keeps
// the PC's limit with this count.
size_t pcm_KeysInBuffer(void);

// What the next IN from port 60h or 61h returns.
void pcm_SetPort60(uint8_t scancode);
void pcm_SetPort61(uint8_t value);

// Speaker state: the divisor, and the gate bits 0 and 1 of port 61h.
uint16_t pcm_SpeakerDivisor(void);
uint8_t pcm_SpeakerGate(void);
bool pcm_SpeakerSounding(void); // both gate bits set

// Screen as text: one row of 40 characters, or all 25 rows each ended by a
// line feed. Codes below 32 and from 127 show as '.'.
std::string pcm_ScreenRow(uint8_t row);
std::string pcm_ScreenText(void);
uint8_t pcm_CharAt(uint8_t column, uint8_t row);
uint8_t pcm_AttrAt(uint8_t column, uint8_t row);

// A cell as the monitor shows it, after the rules of the current mode. In
// text modes the attribute holds both colours (bit 7 is blink, not shown,
// so the background is 0 to 7); in graphics modes a character has only its
// foreground, on the BIOS background colour. Colours are 0 to 15, 8 to 15
// the bright ones. Cells outside the screen show as a black space.
struct PCM_Cell {
    uint8_t character;
    uint8_t foreground;
    uint8_t background;
};
PCM_Cell pcm_ShownCell(uint16_t index);

// Exit seen through INT 21h AH=4Ch.
bool pcm_Exited(void);
uint8_t pcm_ExitStatus(void);

// The call log, one line per call. Logging may be turned off for long
// interactive runs.
const std::vector<std::string>& pcm_Log(void);
std::string pcm_LogText(void); // every line followed by a line feed
void pcm_ClearLog(void);
void pcm_SetLogging(bool on);

// --- The platform, as seen by code running on it ---------------------------

// These are what the primitives of every model-backed home forward to.
void pcm_Int(uint8_t number, PC_Regs* regs);
uint8_t pcm_In(uint16_t port);
void pcm_Out(uint16_t port, uint8_t value);
uint16_t pcm_Peek16(uint16_t segment, uint16_t offset);

#endif
