#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <functional>

/// The show timer: one step every 10 ms of real time. The thread it runs on also answers the
/// windows and the movies, so a timeout may come late; the steps it missed then run at once,
/// so that every rule counted in steps (a fade, a glide, a scene's length) keeps its length in
/// real time. A stall longer than `kMaxCatchUpSteps` steps is not made up: those steps are
/// dropped and logged, so that the show goes on from now instead of racing.
class ShowClock {
public:
    static constexpr int kStepMs = 10;
    static constexpr int kMaxCatchUpSteps = 50;
    /// A monotonic clock in nanoseconds.
    using Clock = std::function<qint64()>;

    explicit ShowClock(std::function<void()> step);
    ShowClock(const ShowClock&) = delete;
    ShowClock& operator=(const ShowClock&) = delete;

    /// Starts counting steps from now.
    void start();
    void stop();
    bool isActive() const { return m_timer.isActive(); }
    int interval() const { return kStepMs; }

    /// Runs the steps due by now; the timer calls it, a test may too.
    void catchUp();
    /// Replaces the real clock (tests).
    void setClock(Clock clock) { m_clock = std::move(clock); }

    /// Steps run since the start.
    qint64 steps() const { return m_stepsRun; }
    /// Timeouts of the timer (or calls of catchUp) since the start.
    qint64 wakeUps() const { return m_wakeUps; }
    /// Steps dropped after stalls.
    qint64 dropped() const { return m_dropped; }

private:
    qint64 due() const;

    std::function<void()> m_step;
    QTimer m_timer;
    QElapsedTimer m_elapsed;
    Clock m_clock;
    qint64 m_origin = 0;
    qint64 m_stepsRun = 0;
    qint64 m_wakeUps = 0;
    qint64 m_dropped = 0;
};
