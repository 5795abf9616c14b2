#pragma once

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

#include "core/host_factory.h"
#include "core/media_player.h"
#include "core/movie_host.h"
#include "support/memory_controls.h"

/// A movie host that records every call in order and lets a test play the movie's part: raise
/// commands, answer variables, write variables back, move the frame. Like the real host, a new
/// movie starts with no variables, the movie already shown starts over and keeps them, and a
/// movie that fails to load stands still on frame 1. A host given no movie at all keeps the
/// frame a test writes, standing in for a movie the test did not load.
class FakeMovieHost : public MemoryControl<MovieHost> {
    Q_OBJECT
public:
    /// What the loaded movie does when the program writes one of its variables.
    using Script =
        std::function<void(FakeMovieHost& movie, const QString& name, const QString& value)>;

    explicit FakeMovieHost(QString name = {}) : m_name(std::move(name)) {}

    void setMovie(const QString& path) override;
    QString Movie() const override { return m_movie; }
    void SetVariable(const QString& name, const QString& value) override;
    QString GetVariable(const QString& name) const override { return m_vars.value(name); }
    void Play() override;
    int FrameNum() const override { return m_frame; }
    void setFrameNum(int frame) override;
    void setLoop(bool loop) override;
    void SetZoomRect(int left, int top, int right, int bottom) override;
    void Zoom(int percent) override;
    void setScale(const QString& mode) override;
    void setBGColor(const QString& hex) override;
    void setBackgroundColor(int color) override;
    void setMenu(bool enabled) override;
    void setEmbedMovie(bool embed) override;
    void setCovered(bool covered) override { m_covered = covered; }
    bool covered() const { return m_covered; }

    /// A command of the movie reaches the program now, as from the event loop.
    void raise(const QString& command, const QString& args = {}) {
        Q_EMIT FSCommand(command, args);
    }
    /// The movie sends a command from inside a call of the program (a script's answer): like
    /// the real host's, it reaches FSCommand from the event loop, after that call returns.
    void sendFromMovie(const QString& command, const QString& args = {});
    /// The movie writes one of its own variables (read back with GetVariable, not logged).
    void writeFromMovie(const QString& name, const QString& value) { m_vars.insert(name, value); }
    void setScript(Script script) { m_script = std::move(script); }
    /// A movie whose document (".swf" names the ".qml" beside it) is not on disk does not
    /// load, as in the real host; off by default, as test program folders hold no movies.
    void setRequireExistingFiles(bool require) { m_requireFiles = require; }
    /// The timeline's last frame, which a jump stays within (0: no limit).
    void setFrameCount(int count) { m_frameCount = count; }

    /// The calls so far, one text each ("SetVariable upcomingMusicVar=", "Movie x.swf").
    const QStringList& log() const { return m_log; }
    void clearLog() {
        m_log.clear();
        m_writes.clear();
    }
    /// The values written to one variable, in order.
    QStringList writes(const QString& name) const;
    const QString& name() const { return m_name; }
    bool playing() const { return m_playing; }
    bool looping() const { return m_loop; }
    int backgroundColor() const { return m_backgroundColor; }
    bool menu() const { return m_menu; }

private:
    QString m_name;
    QString m_movie;
    QHash<QString, QString> m_vars;
    QList<QPair<QString, QString>> m_writes;
    QStringList m_log;
    Script m_script;
    int m_frame = 1;
    int m_frameCount = 0;
    bool m_loaded = false;
    bool m_requireFiles = false;
    bool m_loop = true;
    bool m_playing = false;
    bool m_menu = true;
    bool m_covered = false;
    int m_backgroundColor = 0;
};

/// A media player on a virtual clock: the position grows by 10 ms × rate per tick while
/// playing and stops at the duration. Otherwise it behaves as the real player does (the
/// contract tests hold both to it): no position (-1) and no duration without a file.
class FakePlayer : public MemoryControl<MediaPlayer> {
    Q_OBJECT
public:
    explicit FakePlayer(QString name = {}) : m_name(std::move(name)) {}

    void setFileName(const QString& path) override;
    QString FileName() const override { return m_fileName; }
    void preload(const QString& path) override;
    bool preloading() override;
    void Play() override;
    void playAfter(double seconds) override;
    void Pause() override;
    void Stop() override;
    int PlayState() const override { return m_state; }
    double CurrentPosition() const override { return m_loaded ? m_position : -1; }
    void setCurrentPosition(double seconds) override;
    double Duration() const override { return m_duration; }
    int Volume() const override { return m_volume; }
    void setVolume(int centibels) override;
    double Rate() const override { return m_rate; }
    void setRate(double factor) override;
    bool Mute() const override { return m_mute; }
    void setMute(bool mute) override { m_mute = mute; }
    QString GetMediaInfoString(int index) const override;
    void setShowControls(bool show) override { m_showControls = show; }
    void setFullScreen(bool on) override { m_fullScreen = on; }

    static constexpr double kTickSeconds = 0.01;
    /// One tick of the virtual clock (10 ms × rate while playing).
    void advance(int ticks = 1);

    /// What the next opened files report: duration, tags, failure.
    void setNextDuration(double seconds) { m_nextDuration = seconds; }
    void setDurationFor(const QString& path, double seconds) { m_durations[path] = seconds; }
    void setTags(const QString& title, const QString& author) {
        m_title = title;
        m_author = author;
    }
    /// Every later open fails with this failure number (0: opens succeed).
    void setFailOnOpen(int failureNumber) { m_failOnOpen = failureNumber; }
    /// Opens of `path` fail with this failure number, as a damaged file does (0: it opens).
    void setFailureFor(const QString& path, int failureNumber) { m_failures[path] = failureNumber; }
    /// Opens fail for files that do not exist on disk (on by default).
    void setRequireExistingFiles(bool require) { m_requireFiles = require; }
    /// Ticks of the virtual clock that a preload takes to open (0: it is open at once). One
    /// still opening kPreloadGiveUpTicks after preloading() was first asked is given up as too
    /// slow, as the real player does.
    void setPreloadTicks(int ticks) { m_preloadTicks = ticks; }
    static constexpr int kPreloadGiveUpTicks = 300;
    /// Ticks from Play() to the position moving, as a sound server takes to start a sound.
    void setStartTicks(int ticks) { m_startTicks = ticks; }

    /// The files opened, in order: by setFileName, or by a preload (whose setFileName then
    /// opens nothing again).
    const QStringList& opened() const { return m_opened; }
    const QList<int>& volumeWrites() const { return m_volumeWrites; }
    void clearVolumeWrites() { m_volumeWrites.clear(); }
    bool showControls() const { return m_showControls; }
    bool fullScreen() const { return m_fullScreen; }
    const QString& name() const { return m_name; }

private:
    void preloadReady();
    // The outcome of an open, decided when the open starts.
    struct Opening {
        QString path;
        double duration = 0;
        int failure = 0;
        int ticksLeft = 0;
        int ticksWaited = -1;  // -1: nobody has asked yet
    };
    Opening open(const QString& path) const;
    void changeState(int state);

    QString m_name;
    QString m_fileName;
    QString m_title, m_author;
    QHash<QString, double> m_durations;
    QHash<QString, int> m_failures;
    QStringList m_opened;
    QList<int> m_volumeWrites;
    double m_position = 0;
    double m_duration = 0;
    double m_nextDuration = 180;
    double m_rate = 1;
    int m_state = kStopped;
    int m_volume = 0;
    int m_failOnOpen = 0;
    bool m_loaded = false;
    bool m_atEnd = false;
    bool m_requireFiles = true;
    bool m_mute = false;
    bool m_showControls = true;
    bool m_fullScreen = false;
    int m_preloadTicks = 0;
    int m_startTicks = 0;
    int m_startTicksLeft = 0;
    std::optional<double> m_startAfter;  // the time left to a start asked for by playAfter
    double m_unplayed = 0;               // the part of the first tick before that start
    std::optional<Opening> m_preload;
};

/// Makes fakes and keeps them by control name, so a test can reach every host it made.
class FakeHostFactory : public HostFactory {
public:
    std::unique_ptr<MovieHost> makeMovieHost(QWidget* parent, const QString& name) override;
    std::unique_ptr<MediaPlayer> makeMediaPlayer(QWidget* parent, const QString& name) override;

    FakeMovieHost* movie(const QString& name) const { return m_movies.value(name); }
    FakePlayer* player(const QString& name) const { return m_players.value(name); }
    /// Every movie host made and still alive.
    QList<FakeMovieHost*> movies() const;
    /// Advances every player's virtual clock.
    void advance(int ticks = 1);

private:
    QHash<QString, QPointer<FakeMovieHost>> m_movies;
    QHash<QString, QPointer<FakePlayer>> m_players;
};
