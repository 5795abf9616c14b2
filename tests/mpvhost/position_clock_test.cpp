#include "hosts/mpv/position_clock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

namespace {

constexpr std::int64_t kMs = 1000 * 1000;

// mpv's reading of a track that truly is at `rate` × t: it moves only every `stepMs`.
double stepped(std::int64_t nowNs, int stepMs, double rate) {
    return rate * double(nowNs / (stepMs * kMs) * (stepMs * kMs)) / 1e9;
}

// Read at the show's 10 ms ticks, whose phase never moves against mpv's 20 ms steps, and at the
// steps themselves, as mpv tells them: the clock keeps to the truth, where the readings alone
// trail it by up to a step.
TEST(PositionClock, BetweenTheStepsOfTheReadingsTheClockRunsOnFromTheFreshestOne) {
    for (const double rate : {1.0, 1.042}) {
        SCOPED_TRACE(rate);
        PositionClock clock;
        double worstClock = 0, worstReading = 0;
        for (std::int64_t t = 7 * kMs; t < 3000 * kMs; t += 10 * kMs) {
            const std::int64_t step = t / (20 * kMs) * (20 * kMs);
            clock.read(step, stepped(step, 20, rate), rate);
            const double truth = rate * double(t) / 1e9;
            const double reading = stepped(t, 20, rate);
            const double position = clock.read(t, reading, rate);
            if (t < 100 * kMs) continue;
            worstClock = std::max(worstClock, std::fabs(position - truth));
            worstReading = std::max(worstReading, truth - reading);
        }
        EXPECT_LT(worstClock, 1e-9);
        EXPECT_GT(worstReading, 0.016);
    }
}

// The sound server ran dry for 30 ms: mpv's readings jumped ahead of the sound meanwhile, and
// come back behind the clock. Within half a second the clock follows them.
TEST(PositionClock, AReadingAheadOfTheSoundIsLetGoWithinHalfASecond) {
    PositionClock clock;
    for (std::int64_t t = 0; t <= 1000 * kMs; t += 20 * kMs) clock.read(t, double(t) / 1e9, 1);
    clock.read(1010 * kMs, 1.04, 1);
    double position = 0;
    for (std::int64_t t = 1020 * kMs; t <= 1600 * kMs; t += 20 * kMs)
        position = clock.read(t, double(t) / 1e9 - 0.03, 1);
    EXPECT_NEAR(position, 1.6 - 0.03, 1e-9);
}

TEST(PositionClock, AJumpAHoldOrANewRateTakesTheReadingAsItIs) {
    const struct {
        const char* name;
        double reading;  // after 1 s from 10 s at rate 1, read 50 ms later
        double rate;
        double expected;
    } cases[] = {
        {"a stale reading", 11.01, 1, 11.05},
        {"a seek forward", 30.0, 1, 30.0},
        {"held up longer than any step", 10.9, 1, 10.9},
        {"a new rate", 11.03, 1.04, 11.03},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PositionClock clock;
        clock.read(0, 10, 1);
        clock.read(1000 * kMs, 11, 1);
        EXPECT_NEAR(clock.read(1050 * kMs, c.reading, c.rate), c.expected, 1e-6);
    }
    PositionClock clock;
    clock.read(0, 10, 1);
    clock.reset();
    EXPECT_DOUBLE_EQ(clock.read(1000 * kMs, 5, 1), 5) << "reset";
}

}  // namespace
