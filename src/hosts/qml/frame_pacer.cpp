#include "hosts/qml/frame_pacer.h"

#include <algorithm>

FramePacer::FramePacer(int fps, QObject* parent)
    : QAnimationDriver(parent), m_interval(1000 / std::clamp(fps, 1, 120)) {
    m_clock.start();
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setSingleShot(true);
    // The beat runs whether animations run or not: a zoom may wait for it while all stands still.
    connect(&m_timer, &QTimer::timeout, this, [this] {
        const qint64 now = m_clock.elapsed();
        m_beat = now;
        if (isRunning()) advance();
        Q_EMIT frame();
        // The beats keep their grid; after a stall the grid starts again from now.
        m_due += m_interval;
        if (m_due < now) m_due = now + m_interval;
        arm();
    });
    m_due = m_interval;
    arm();
    install();
}

FramePacer::~FramePacer() { uninstall(); }

void FramePacer::arm() {
    const qint64 due = std::max(m_due, m_resumeAt);
    m_timer.start(static_cast<int>(std::max<qint64>(0, due - m_clock.elapsed())));
}

void FramePacer::drawn(qint64 ms) {
    const qint64 resume = m_clock.elapsed() + std::min(ms, kLongestHoldMs);
    if (resume <= m_resumeAt) return;
    m_resumeAt = resume;
    // The next beat comes when the hold ends rather than on the grid's beat after it.
    if (m_resumeAt > m_due) {
        ++m_skipped;
        m_due = m_resumeAt;
        arm();
    }
}
