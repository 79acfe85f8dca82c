// The speaker's square wave and the tick clock: frequencies and tick
// boundaries from the timer's 1193182 Hz input clock.
#include <gtest/gtest.h>

#include <vector>

#include "vuk/dos/host/ticks.h"
#include "vuk/dos/host/tone.h"

namespace {

// Periods (rising edges) in one second of samples.
int periodsInOneSecond(uint16_t divisor, uint32_t rate, int* high) {
    std::vector<int16_t> samples(rate);
    uint32_t phase = 0;
    tone_Fill(samples.data(), rate, &phase, tone_Step(divisor, rate), 1000);
    int edges = 0;
    *high = 0;
    for (uint32_t i = 0; i < rate; ++i) {
        *high += samples[i] > 0;
        edges += i > 0 && samples[i - 1] < 0 && samples[i] > 0;
    }
    return edges;
}

TEST(Tone, SquareWaveAtTheTimerFrequency) {
    const struct {
        uint16_t divisor;
        int hertz; // 1193182 / divisor
    } tones[] = {{1193, 1000}, {1331, 896}, {2620, 455}, {26620, 44}, {0, 18}};
    for (uint32_t rate : {44100u, 48000u}) {
        for (const auto& t : tones) {
            int high = 0;
            const int periods = periodsInOneSecond(t.divisor, rate, &high);
            EXPECT_NEAR(periods, t.hertz, 1) << "divisor " << t.divisor << " at " << rate;
            EXPECT_NEAR(high, static_cast<int>(rate / 2), static_cast<int>(rate / 50))
                << "half of each period high, divisor " << t.divisor;
        }
    }
}

TEST(Tone, SilenceForNoStepAndForToneAboveHalfTheRate) {
    EXPECT_EQ(tone_Step(40, 48000), 0u); // 29.8 kHz
    int16_t samples[64];
    uint32_t phase = 123;
    tone_Fill(samples, 64, &phase, 0, 1000);
    for (int16_t s : samples) {
        EXPECT_EQ(s, 0);
    }
}

TEST(Ticks, CountAtTheBiosRate) {
    const uint64_t s = 1000000000;
    const struct {
        uint64_t ns;
        uint64_t ticks;
    } times[] = {
        {0, 0},
        {54925401, 0}, // a tick is 65536 / 1193182 s = 54925401.2 ns
        {54925402, 1},
        {s, 18},
        {3600 * s, 65543},                  // the tick word wraps a little before the hour
        {10 * 365 * 86400 * s, 5741605766}, // no overflow after years of uptime
    };
    for (const auto& t : times) {
        EXPECT_EQ(ticks_Of(t.ns), t.ticks) << t.ns << " ns";
    }
}

TEST(Ticks, ToNextLandsOnTheNextTick) {
    const uint64_t s = 1000000000;
    for (uint64_t ns : {uint64_t{0}, uint64_t{54925401}, uint64_t{54925402}, 7 * s + 12345,
                        3600 * s, 400 * 86400 * s + 999}) {
        const uint64_t wait = ticks_ToNext(ns);
        ASSERT_GT(wait, 0u);
        EXPECT_EQ(ticks_Of(ns + wait), ticks_Of(ns) + 1) << ns;
        EXPECT_EQ(ticks_Of(ns + wait - 1), ticks_Of(ns)) << ns;
    }
}

} // namespace
