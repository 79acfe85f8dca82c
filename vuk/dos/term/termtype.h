// Whether the terminal named by TERM can show the screen: the front end
// moves the cursor to each cell it draws, so the terminal must have cursor
// addressing, which its terminfo entry tells.
#ifndef VUK_DOS_TERM_TERMTYPE_H
#define VUK_DOS_TERM_TERMTYPE_H

enum TERMTYPE_Verdict {
    TERMTYPE_USABLE,
    TERMTYPE_UNSET,     // TERM is not set or empty
    TERMTYPE_UNKNOWN,   // no terminfo entry for TERM
    TERMTYPE_NO_CURSOR, // the entry has no cursor addressing (dumb, a printer)
};

// Looks TERM up in the terminfo database; nothing is written to the
// terminal.
TERMTYPE_Verdict termtype_Check(void);

#endif
