// The tick count from the monotonic clock (see ticks.h).
#include "vuk/dos/host/ticks.h"

#include <time.h>

enum : uint64_t { TIMER_HZ = 1193182, PER_TICK = 65536, NS = 1000000000 };

uint64_t ticks_Now(void) {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<uint64_t>(now.tv_sec) * NS + static_cast<uint64_t>(now.tv_nsec);
}

// Timer input clocks in the time, whole seconds apart so that nothing
// overflows for as long as the clock runs.
static uint64_t clocksOf(uint64_t nanoseconds) {
    return nanoseconds / NS * TIMER_HZ + nanoseconds % NS * TIMER_HZ / NS;
}

uint64_t ticks_Of(uint64_t nanoseconds) {
    return clocksOf(nanoseconds) / PER_TICK;
}

uint64_t ticks_ToNext(uint64_t nanoseconds) {
    const uint64_t next = ticks_Of(nanoseconds) + 1;
    // The first nanosecond at which the next tick has begun.
    const uint64_t clocks = next * PER_TICK;
    uint64_t at = clocks / TIMER_HZ * NS + (clocks % TIMER_HZ * NS + TIMER_HZ - 1) / TIMER_HZ;
    while (ticks_Of(at) < next) { // rounding in clocksOf may need a nanosecond more
        ++at;
    }
    return at - nanoseconds;
}
