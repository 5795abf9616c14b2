/*
 * Checks how the show clock turns elapsed time into 10 ms steps when its wake-ups come late,
 * stall, nest or are stopped midway. The tests move a fake time by hand and call catchUp()
 * themselves, so no real timer is involved and the step counts are exact.
 */
#include "core/show_clock.h"

#include <gtest/gtest.h>

#include <QtGlobal>

namespace {

// The fake time is in nanoseconds.
constexpr qint64 kMs = 1000 * 1000;

// A show clock on a clock the test moves by hand.
struct Clocked {
    Clocked() {
        clock.setClock([this] { return now; });
        clock.start();
    }
    void after(qint64 ms) {
        now += ms * kMs;
        clock.catchUp();
    }

    qint64 now = 5 * kMs;
    int steps = 0;
    std::function<void()> during;
    ShowClock clock{[this] {
        ++steps;
        if (during) during();
    }};
};

QStringList g_warnings;
void recordWarning(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtWarningMsg) g_warnings.append(text);
}

}  // namespace

TEST(ShowClock, LateWakeUpsRunTheStepsThatRealTimeOwes) {
    Clocked c;
    // Pairs of milliseconds passed and total steps. Leftover time carries over: 10 + 35 = 45 ms
    // gives 4 steps, 49 ms still 4, and 50 ms gives the fifth.
    const std::pair<int, int> wakeUps[] = {{10, 1}, {35, 4}, {4, 4}, {1, 5}, {0, 5}, {105, 15}};
    for (auto [after, total] : wakeUps) {
        c.after(after);
        EXPECT_EQ(c.steps, total) << "after " << after << " ms";
    }
    EXPECT_EQ(c.clock.steps(), 15);
    EXPECT_EQ(c.clock.wakeUps(), 6);
    EXPECT_EQ(c.clock.dropped(), 0);
}

TEST(ShowClock, AStallIsMadeUpToFiftyStepsAndTheRestIsDroppedAndLogged) {
    Clocked c;
    g_warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(recordWarning);
    // 2000 ms owe 200 steps; those above the limit are dropped for good, so the next 10 ms add
    // just one step.
    c.after(2000);
    qInstallMessageHandler(previous);
    EXPECT_EQ(c.steps, ShowClock::kMaxCatchUpSteps);
    EXPECT_EQ(c.clock.dropped(), 200 - ShowClock::kMaxCatchUpSteps);
    ASSERT_EQ(g_warnings.size(), 1);
    EXPECT_TRUE(g_warnings[0].contains(QLatin1String("stalled for 2000 ms")))
        << qPrintable(g_warnings[0]);
    c.after(10);
    EXPECT_EQ(c.steps, ShowClock::kMaxCatchUpSteps + 1) << "the show goes on from now";
}

TEST(ShowClock, AStepThatWaitsInANestedLoopRunsNoStepTwice) {
    Clocked c;
    // The third step opens a message box for 30 ms, during which the timer keeps calling.
    c.during = [&c] {
        // Only the third step waits, otherwise the steps run while it waits would nest again. The
        // clock ends at 50 + 3 * 10 = 80 ms, so 8 steps are due whichever call runs them.
        if (c.steps != 3) return;
        for (int i = 0; i < 3; ++i) c.after(10);
    };
    c.after(50);
    EXPECT_EQ(c.steps, 8) << "80 ms of steps, each once";
}

TEST(ShowClock, StoppingInAStepEndsTheCatchUp) {
    Clocked c;
    c.during = [&c] {
        if (c.steps == 2) c.clock.stop();
    };
    // Ten steps are owed, but the second one stops the clock and the other eight must not run.
    c.after(100);
    EXPECT_EQ(c.steps, 2);
    EXPECT_FALSE(c.clock.isActive());
}
