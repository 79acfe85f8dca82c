// The BIOS tick count from the host's monotonic clock: the system timer
// interrupt comes at 1193182 / 65536 Hz (about 18.2 times a second).
#ifndef VUK_DOS_HOST_TICKS_H
#define VUK_DOS_HOST_TICKS_H

#include <cstdint>

// Nanoseconds of the monotonic clock.
uint64_t ticks_Now(void);
// Whole ticks in `nanoseconds`.
uint64_t ticks_Of(uint64_t nanoseconds);
// Nanoseconds from `nanoseconds` to the start of the next tick.
uint64_t ticks_ToNext(uint64_t nanoseconds);

#endif
