#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

/// A movie's frame clock: frames 1 to frameCount at frameRate frames per second. Frames are
/// counted from the elapsed time since the last start or jump, so a late timer event catches
/// up instead of slowing the clock down.
class MovieTimeline : public QObject {
    Q_OBJECT
public:
    explicit MovieTimeline(QObject* parent = nullptr);

    /// Starts a newly loaded movie from its first frame.
    void start(double frameRate, int frameCount);
    /// No movie: frame 1, stopped.
    void clear();
    /// Back to frame 1, playing, at the rate and length it has.
    void restart();
    /// Plays on from the current frame; from the first frame when a non-looping timeline
    /// stands on its last frame.
    void play();
    void stop();
    /// Jumps to a frame (kept within 1..frameCount); playing or stopped stays as it was.
    void jump(int frame);
    void setLoop(bool loop) { m_loop = loop; }

    int frame() const { return m_frame; }
    bool playing() const { return m_playing; }
    bool loop() const { return m_loop; }
    double frameRate() const { return m_rate; }
    int frameCount() const { return m_count; }

Q_SIGNALS:
    void frameChanged(int frame);
    void playingChanged(bool playing);

private:
    void onTimer();
    void restartClock();
    void setFrame(int frame);
    void setPlaying(bool playing);

    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_stepsDone = 0;
    quint64 m_epoch = 0;
    double m_rate = 12;
    int m_count = 1;
    int m_frame = 1;
    bool m_playing = false;
    bool m_loop = true;
};
