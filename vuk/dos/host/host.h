// The home of the platform primitives for every front end that shows the
// PC model (a terminal, a window, a web page). This part does what all of
// them share: it starts the front end on the first primitive call, forwards
// the primitives to the model, takes the tick word from the monotonic clock
// (18.2 ticks a second), plays the speaker through the tone (tone.h), types
// the keys that the front end hands it into DOS's type-ahead and the
// keyboard port, and paces the program's busy waits so that they do not
// burn a core.
//
// A front end only writes its own console code: the five operations of a
// HOST_FrontEnd. Calls go one way: the host calls the front end, which
// never calls back into the host. The model calls back on console status with no key, while
// a console read waits and on every read of the tick word; each such call
// takes the front end's input, brings its display up to date and, when the
// program is spinning on these calls, waits for input for a while: up to
// the next tick after a read of the same tick, 10 ms a console poll on
// average (host.cpp says when).
#ifndef VUK_DOS_HOST_HOST_H
#define VUK_DOS_HOST_HOST_H

#include <cstdint>

#include "vuk/dos/host/pckeys.h"

struct HOST_FrontEnd {
    // Sets the console up; a front end that cannot start says why on
    // standard error and ends the program.
    void (*open)(void);
    // Takes what the user typed: writes at most `room` keys to `keys`
    // (HOST_INPUT_ROOM) and returns how many. The host asks again while
    // keys keep coming.
    uint32_t (*input)(PCKEY_Key* keys, uint32_t room);
    // Brings the console up to date with the model's screen.
    void (*show)(void);
    // Waits at most `nanoseconds` (or less, for a deadline of its own);
    // true when input has come.
    bool (*wait)(uint64_t nanoseconds);
    // Gives the console back; called once when the program exits.
    void (*close)(void);
};

// Chooses the front end; before the program's first primitive call (the
// Linux entry and the page's entry of a DOS program do it before they run
// the program).
void host_Use(const HOST_FrontEnd* frontEnd);

// The DOS program's own main, as the Linux and the page's entries call it:
// the program's main() is compiled under this name for its Linux build and
// its page.
int vuk_dos_main(void);

enum {
    // The keys that may wait, as in the PC's keyboard buffer. When that
    // many wait, a key's character is dropped as the PC drops it (its make
    // and break codes still reach port 60h), so a long paste or a held key
    // never delays the next key by more than that many reads.
    HOST_TYPEAHEAD_KEYS = 15,
    // The keys that one input call may hand over.
    HOST_INPUT_ROOM = 64,
};

#endif
