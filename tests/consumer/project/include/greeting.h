// Reached through the DOS program's INCLUDE_DIRECTORIES; GREETING and
// GREETING_ROW come from its DEFINITIONS.
#ifndef CONSUMER_GREETING_H
#define CONSUMER_GREETING_H

#include "vuk/vuk.h"

inline void greeting_Print(void) {
    VUK_GotoXY(2, GREETING_ROW);
    VUK_PrintStr(GREETING);
}

#endif
