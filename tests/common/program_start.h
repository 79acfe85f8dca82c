// The state of a DOS program's start, for the tests that run the DOS build
// over the PC model.
#ifndef VUK_TESTS_COMMON_PROGRAM_START_H
#define VUK_TESTS_COMMON_PROGRAM_START_H

#include <cstring>

#include "vuk/dos/model/pcmodel.h"
#include "vuk/vuk.h"

// The model at power-on and VUK's state all 0, as when the program starts.
inline void resetToProgramStart() {
    pcm_Reset();
    std::memset(VUK__Vdu, 0, sizeof VUK__Vdu);
    VUK_ink = 0;
    VUK__LastKey = 0;
    VUK_rndseed = 0;
}

#endif
