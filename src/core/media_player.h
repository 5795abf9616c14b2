#pragma once

#include <QObject>
#include <QString>

#include "core/control.h"

/// The volumes and rates a player takes; a value beyond them is held at the nearest one.
inline constexpr int kLoudestCentibels = 0;
inline constexpr int kQuietestCentibels = -10000;
inline constexpr double kSlowestRate = 0.01;
inline constexpr double kFastestRate = 100.0;

/// One media player: music, video in its area, voice clips and effects.
/// Positions in seconds, volume in hundredths of a decibel (0 loudest), rate as a factor.
class MediaPlayer : public QObject, public Control {
    Q_OBJECT
public:
    using QObject::QObject;

    enum State : int { kStopped = 0, kPaused = 1, kPlaying = 2 };

    /// Opens the file and starts playing it; throws the file-not-found failure (53) for a
    /// missing file and another failure for a file that cannot be played. Empty text unloads
    /// the player: it stops and holds no file.
    virtual void setFileName(const QString& path) = 0;
    /// The path last written, also after a failed open or a stop.
    virtual QString FileName() const = 0;

    /// Starts opening the file in the background and returns at once: the player stops,
    /// FileName() is `path` and the file waits at its start, paused, so nothing is heard. A
    /// later setFileName of the same path finds it open and only starts it; its failure, if
    /// the open failed, is reported there. Empty text unloads the player.
    virtual void preload(const QString& path) = 0;
    /// Whether the last preload is still opening (setFileName of it would wait). Asking starts
    /// the wait: a preload still opening after the time an open may take from then is given up
    /// and counts as too slow. Until someone asks, it may take as long as it needs.
    virtual bool preloading() = 0;

    virtual void Play() = 0;
    /// Plays from `seconds` of real time from now (at once for none), on a timer finer than the
    /// show's tick. Play, Pause, Stop and opening a file before then call the start off.
    virtual void playAfter(double seconds) = 0;
    virtual void Pause() = 0;
    virtual void Stop() = 0;
    virtual int PlayState() const = 0;

    virtual double CurrentPosition() const = 0;
    virtual void setCurrentPosition(double seconds) = 0;
    virtual double Duration() const = 0;

    virtual int Volume() const = 0;
    virtual void setVolume(int centibels) = 0;
    virtual double Rate() const = 0;
    virtual void setRate(double factor) = 0;
    virtual bool Mute() const = 0;
    virtual void setMute(bool mute) = 0;

    /// 8: the title tag, 9: the author tag; empty text when the file has none.
    virtual QString GetMediaInfoString(int index) const = 0;

    /// Off: the area shows the picture alone, without any of the player's own controls.
    virtual void setShowControls(bool show) = 0;
    /// The party-effect switch: the video fills the screen while it is on.
    virtual void setFullScreen(bool on) = 0;

Q_SIGNALS:
    /// Raised on the user-interface thread whenever PlayState changes.
    void PlayStateChange(int oldState, int newState);
};
