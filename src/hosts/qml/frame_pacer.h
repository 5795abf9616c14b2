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

    qint64 elapsed() const override { return m_clock.elapsed(); }

Q_SIGNALS:
    /// A frame begins: what waited for it may change the movies now.
    void frame();

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
};
