// Timing helpers shared by the frame benchmarks: milliseconds per frame over
// a batch, and the median over rounds.
#ifndef VUK_BENCH_COMMON_FRAME_TIMING_H
#define VUK_BENCH_COMMON_FRAME_TIMING_H

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <vector>

// With `settle`, called once after the batch and timed with it: the X
// server's round trip, so that the server's work is in the figure.
inline double timeFrames(void (*frame)(), int frames, void (*settle)() = nullptr) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) {
        frame();
    }
    if (settle != nullptr) {
        settle();
    }
    const std::chrono::duration<double, std::milli> d = std::chrono::steady_clock::now() - start;
    return d.count() / frames;
}

inline double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

#endif
