/*
 * Turns timer timeouts into a count of fixed steps: each timeout works out how many steps are due
 * since start() and runs those not yet run. start() sets the origin that due() measures from and
 * clears the counters, and the steps run on the timer's own thread.
 */
#include "core/show_clock.h"

#include "core/logging.h"

namespace {
constexpr qint64 kStepNs = qint64(ShowClock::kStepMs) * 1000 * 1000;
}

ShowClock::ShowClock(std::function<void()> step) : m_step(std::move(step)) {
    m_elapsed.start();
    m_clock = [this] { return m_elapsed.nsecsElapsed(); };
    m_timer.setInterval(kStepMs);
    m_timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { catchUp(); });
}

void ShowClock::start() {
    m_origin = m_clock();
    m_stepsRun = m_wakeUps = m_dropped = 0;
    m_timer.start();
}

void ShowClock::stop() { m_timer.stop(); }

// Whole steps only: 37 ms after the origin gives 3, and the other 7 ms count towards the next
// step.
qint64 ShowClock::due() const { return (m_clock() - m_origin) / kStepNs; }

void ShowClock::catchUp() {
    ++m_wakeUps;
    const qint64 target = due();
    if (target - m_stepsRun > kMaxCatchUpSteps) {
        // With 120 steps due and 40 run, the clock is 80 behind: 30 are skipped and 50 run below.
        const qint64 skipped = target - m_stepsRun - kMaxCatchUpSteps;
        qCWarning(lcClock).noquote()
            << QStringLiteral("the show stalled for %1 ms; %2 steps are not made up")
                   .arg((target - m_stepsRun) * kStepMs)
                   .arg(skipped);
        m_dropped += skipped;
        m_stepsRun += skipped;
    }
    // A step may open a message box, whose event loop calls this again: the counter, not the
    // target, says what has run.
    while (m_stepsRun < target && m_timer.isActive()) {
        // Counted before the call, so that a nested catchUp() does not run this step again.
        ++m_stepsRun;
        m_step();
    }
}
