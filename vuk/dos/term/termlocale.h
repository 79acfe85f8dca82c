// Whether the terminal takes UTF-8, as the locale says: its character set
// where the locale is installed, and otherwise the name of the locale asked
// for (LC_ALL, LC_CTYPE or LANG, the first that is set), as terminal
// programs commonly read it: "en_GB.UTF-8" means UTF-8 even on a machine
// that lacks that locale.
#ifndef VUK_DOS_TERM_TERMLOCALE_H
#define VUK_DOS_TERM_TERMLOCALE_H

// Leaves the program's locale as "C".
bool termlocale_IsUtf8(void);

#endif
