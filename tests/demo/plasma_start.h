// The plasma's state at program start, for the demo's tests.
#ifndef VUK_TESTS_DEMO_PLASMA_START_H
#define VUK_TESTS_DEMO_PLASMA_START_H

#include "demo/plasma.h"

// All phases 0 and pacing on, as when the program starts.
inline void resetPlasmaToStart() {
    tim = 0;
    px1start = px2start = py1start = py2start = 0;
    syncframe = 1;
}

#endif
