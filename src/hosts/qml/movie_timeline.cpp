/*
 * Steps a frame number from 1 to the frame count at a given rate, then wraps or stops. The timer
 * only prompts a check; elapsed time since the last clock restart decides how many steps are due,
 * so late ticks are caught up frame by frame, with a signal for each change.
 */
#include "hosts/qml/movie_timeline.h"

#include <cmath>

MovieTimeline::MovieTimeline(QObject* parent) : QObject(parent) {
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &MovieTimeline::onTimer);
}

void MovieTimeline::start(double frameRate, int frameCount) {
    m_rate = frameRate > 0 ? frameRate : 12;
    m_count = qMax(1, frameCount);
    m_timer.setInterval(qMax(1, int(std::lround(1000.0 / m_rate))));
    setFrame(1);
    setPlaying(true);
    restartClock();
}

void MovieTimeline::restart() {
    setFrame(1);
    setPlaying(true);
    restartClock();
}

void MovieTimeline::clear() {
    m_count = 1;
    setFrame(1);
    setPlaying(false);
    m_timer.stop();
}

void MovieTimeline::play() {
    if (!m_loop && m_frame >= m_count) setFrame(1);
    setPlaying(true);
    restartClock();
}

void MovieTimeline::stop() {
    setPlaying(false);
    m_timer.stop();
}

void MovieTimeline::jump(int frame) {
    setFrame(qBound(1, frame, m_count));
    restartClock();
}

void MovieTimeline::restartClock() {
    m_clock.start();
    m_stepsDone = 0;
    // Tells a step loop still running in onTimer that its due count belongs to the old clock.
    ++m_epoch;
    if (m_playing && m_count > 1)
        m_timer.start();
    else
        m_timer.stop();
}

void MovieTimeline::onTimer() {
    // At 12 frames a second the tick at 83 ms owes floor(0.996) = 0 steps, and one at 260 ms owes
    // 3 in all.
    const auto due = qint64(std::floor(double(m_clock.elapsed()) * m_rate / 1000.0));
    // A frame handler of the movie may jump or restart the clock: the steps due end there.
    const quint64 epoch = m_epoch;
    while (m_playing && epoch == m_epoch && m_stepsDone < due) {
        // Counted before setFrame, whose handlers may zero the count for a new clock.
        ++m_stepsDone;
        if (m_frame < m_count) {
            setFrame(m_frame + 1);
        } else if (m_loop) {
            setFrame(1);
        } else {
            stop();
        }
    }
}

void MovieTimeline::setFrame(int frame) {
    if (frame == m_frame) return;
    m_frame = frame;
    Q_EMIT frameChanged(frame);
}

void MovieTimeline::setPlaying(bool playing) {
    if (playing == m_playing) return;
    m_playing = playing;
    Q_EMIT playingChanged(playing);
}
