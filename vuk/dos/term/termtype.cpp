// The terminal type's check (see termtype.h), through the terminfo library.
#include "vuk/dos/term/termtype.h"

#include <cstdlib>
#include <curses.h>
#include <term.h>
#include <unistd.h>

TERMTYPE_Verdict termtype_Check(void) {
    const char* name = std::getenv("TERM");
    if (name == nullptr || name[0] == 0) {
        return TERMTYPE_UNSET;
    }
    // An entry that is found but refused is a hard-copy terminal.
    int found = 0;
    if (setupterm(name, STDOUT_FILENO, &found) != OK) {
        return found == 1 ? TERMTYPE_NO_CURSOR : TERMTYPE_UNKNOWN;
    }
    // "cup" is the cursor address; "dumb" and other generic entries have
    // none.
    const char* cup = tigetstr("cup");
    const bool usable = cup != nullptr && cup != reinterpret_cast<char*>(-1) &&
                        tigetflag("hc") <= 0 && tigetflag("gn") <= 0;
    del_curterm(cur_term);
    return usable ? TERMTYPE_USABLE : TERMTYPE_NO_CURSOR;
}
