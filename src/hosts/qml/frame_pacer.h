#pragma once

#include <QAnimationDriver>
#include <QElapsedTimer>
#include <QTimer>

/// The movies' frame clock: every Qt Quick animation of the thread moves on its beat, and the
/// hosts apply their zoom on it too, so that a movie changes at most `fps` times a second
/// instead of at every change the show makes. The show timer's thread also draws, and a change
/// not drawn is time given back to the show.
class FramePacer : public QAnimationDriver {
    Q_OBJECT
public:
    explicit FramePacer(int fps, QObject* parent = nullptr);
    ~FramePacer() override;

    /// The time of the last beat: an animation started between two beats starts on the last
    /// one, and Qt finds no time passed that would make it move every animation at once.
    qint64 elapsed() const override { return m_beat; }

    /// A movie was drawn in `ms` of the thread's time. No beat comes until as long again has
    /// passed, and the held beat comes as soon as the hold ends: where a frame takes longer
    /// than half a beat, drawing keeps at most half of the thread and the show's steps find
    /// room between two frames. A frame that spanned a suspend or a stopped process holds no
    /// longer than `kLongestHoldMs`.
    void drawn(qint64 ms);
    static constexpr qint64 kLongestHoldMs = 500;
    /// Beats that a slow frame put off.
    qint64 skipped() const { return m_skipped; }

Q_SIGNALS:
    /// A frame begins: what waited for it may change the movies now.
    void frame();

private:
    void arm();

    const qint64 m_interval;
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_beat = 0;
    qint64 m_due = 0;
    qint64 m_resumeAt = 0;
    qint64 m_skipped = 0;
};
