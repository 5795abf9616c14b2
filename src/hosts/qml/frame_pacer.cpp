#include "hosts/qml/frame_pacer.h"

#include <algorithm>

FramePacer::FramePacer(int fps, QObject* parent) : QAnimationDriver(parent) {
    m_clock.start();
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setInterval(1000 / std::clamp(fps, 1, 120));
    // The beat runs whether animations run or not: a zoom may wait for it while all stands still.
    connect(&m_timer, &QTimer::timeout, this, [this] {
        const qint64 now = m_clock.elapsed();
        if (now < m_resumeAt) {
            ++m_skipped;
            return;
        }
        m_beat = now;
        if (isRunning()) advance();
        Q_EMIT frame();
    });
    m_timer.start();
    install();
}

FramePacer::~FramePacer() { uninstall(); }

void FramePacer::drawn(qint64 ms) {
    m_resumeAt = std::max(m_resumeAt, m_clock.elapsed() + std::min(ms, kLongestHoldMs));
}
