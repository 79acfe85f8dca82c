// The frame generation of vukdemo alone: app_Draw into the cell buffers, no
// window. Rounds of a batch of frames; the median over the rounds in
// nanoseconds per frame, with the fastest and slowest round.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "demo/plasma.h"
#include "vuk/vuk.h"

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 21;
    const int frames = argc > 2 ? std::atoi(argv[2]) : 20000;
    std::vector<double> ns;
    for (int r = -1; r < rounds; ++r) { // round -1 warms up
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < frames; ++i) {
            app_Draw();
            ++tim;
        }
        const std::chrono::duration<double, std::nano> d = std::chrono::steady_clock::now() - start;
        if (r >= 0) {
            ns.push_back(d.count() / frames);
        }
    }
    std::sort(ns.begin(), ns.end());
    // Keeps the frames from being optimised away.
    unsigned sum = 0;
    for (int i = 0; i < VUK_COLUMNS * VUK_ROWS; ++i) {
        sum += VUK__Vdu[i] + VUK__Colour[i];
    }
    std::printf("app_Draw: %.0f ns/frame median, %.0f to %.0f over %d rounds of %d frames "
                "(checksum %u)\n",
                ns[ns.size() / 2], ns.front(), ns.back(), rounds, frames, sum);
    return 0;
}
