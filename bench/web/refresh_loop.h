// The refreshes that the web benchmark times, in the page and natively
// alike: a refresh that changes every cell, one that changes 1 % of them,
// and one that changes nothing, each as the mean of many and as their
// median, in microseconds. In the page, the mean holds the browser's turns
// (one every 16 ms of running) and the median is a refresh without one.
#ifndef VUK_BENCH_WEB_REFRESH_LOOP_H
#define VUK_BENCH_WEB_REFRESH_LOOP_H

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "vuk/vuk.h"

inline void refresh_Change(int frame, int every) {
    for (int i = 0; i < VUK_COLUMNS * VUK_ROWS; i += every) {
        VUK_ScreenSet(static_cast<uint16_t>(i), static_cast<uint8_t>(33 + (i + frame) % 94),
                      static_cast<uint8_t>(1 + (i / 7 + frame) % 7));
    }
}

// Prints "<where> <kind> <mean> <median>" for each kind of refresh.
inline void refresh_Time(const char* where, int count) {
    using Clock = std::chrono::steady_clock;
    struct Kind {
        const char* name;
        int every; // change every n-th cell; 0: none
    };
    const Kind kinds[] = {{"full", 1}, {"1%", 100}, {"none", 0}};
    for (const Kind& k : kinds) {
        for (int i = 0; i < 10; ++i) { // warm up
            if (k.every) {
                refresh_Change(i, k.every);
            }
            VUK_UpdateDisplay();
        }
        std::vector<double> each(static_cast<size_t>(count));
        const auto start = Clock::now();
        for (int i = 0; i < count; ++i) {
            if (k.every) {
                refresh_Change(i + 10, k.every);
            }
            const auto before = Clock::now();
            VUK_UpdateDisplay();
            each[static_cast<size_t>(i)] =
                std::chrono::duration<double, std::micro>(Clock::now() - before).count();
        }
        const double us =
            std::chrono::duration<double, std::micro>(Clock::now() - start).count() / count;
        std::sort(each.begin(), each.end());
        std::printf("%s %s %.1f %.1f\n", where, k.name, us, each[each.size() / 2]);
    }
}

#endif
