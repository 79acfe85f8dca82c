// The controlling terminal while the program runs: raw key input, the
// program's screen (in the terminal's own sequences, which the front end
// sets), and the guarantee that the terminal gets its mode, cursor, colours
// and screen back however the program ends: a normal exit, or any signal
// whose default action ends the process (SIGINT, SIGTERM, SIGHUP, SIGQUIT,
// SIGUSR1, SIGPIPE, SIGALRM, the crash signals, the real-time signals and
// the rest), after which the signal is raised again with its default
// action, so the exit status is the signal's. A stop (Ctrl-Z, SIGTSTP) gives the terminal back too,
// and going on (SIGCONT, as `fg` sends it) takes it again and asks for the whole screen to be drawn
// afresh (term_Resized).
#ifndef VUK_DOS_TERM_TERMINAL_H
#define VUK_DOS_TERM_TERMINAL_H

#include <cstdint>

// Standard input and standard output are both terminals.
bool term_IsTerminal(void);

// The bytes that take the terminal for the program (its alternate screen,
// the cursor hidden, cleared) and the bytes that give it back, from its
// entry; both are set before term_Enter, and the second again whenever it
// changes (after a resize). At most 8191 bytes each; a longer text is
// taken as empty.
void term_SetEnterText(const char* data, uint32_t length);
void term_SetLeaveText(const char* data, uint32_t length);

// Raw mode (no echo, no line editing, no signals from keys: Ctrl-C arrives
// as byte 3), the enter text written, the signal handlers.
// False when the terminal's mode cannot be read or set.
bool term_Enter(void);
// Puts everything back; does nothing when not entered. Async-signal-safe.
void term_Leave(void);

// Writes all of `data` to standard output.
void term_Write(const char* data, uint32_t length);
void term_WriteText(const char* text);
// Takes the bytes that wait on standard input, up to `size`; 0 when none.
uint32_t term_Read(uint8_t* buffer, uint32_t size);
// Waits until input is there or `microseconds` have passed, or a signal
// came; true when input waits.
bool term_Wait(uint32_t microseconds);

// The terminal's size in cells; false when it cannot be read.
bool term_Size(uint16_t* columns, uint16_t* rows);
// True once after each change of the terminal's size (SIGWINCH) and after
// the program goes on from a stop: the screen is to be drawn afresh.
bool term_Resized(void);

// Ends the program as an interrupt from the keyboard does: the terminal
// restored, then SIGINT with its default action.
[[noreturn]] void term_Interrupt(void);
// Stops the program as Ctrl-Z does in a terminal that is not raw: the
// terminal restored, then SIGTSTP to the process group. Returns once the
// program goes on; nothing happens when SIGTSTP was ignored at the start.
void term_Suspend(void);

#endif
