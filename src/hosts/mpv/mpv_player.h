#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <atomic>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "core/failure.h"
#include "core/media_player.h"
#include "hosts/mpv/position_clock.h"

struct mpv_handle;
struct mpv_event;

/// A media player on its own libmpv handle. Its video shows in a native child widget of the
/// window it sits on; without a display (or when DJGROOZA_VO says "null") it plays sound only.
/// Every call and every signal belongs to the user-interface thread: mpv's own threads only
/// post a wake-up, and the events are read and acted on here.
class MpvPlayer : public MediaPlayer {
    Q_OBJECT
public:
    /// The name of the threads that look at the file of a failed preload.
    static constexpr const char* kFileLookupThreadName = "djgrooza-look";

    /// `parent` is the window that shows the video (null: a player that is never shown);
    /// `name` is the control name ("ctlPlayer"). Throws when mpv cannot be started.
    MpvPlayer(QWidget* parent, const QString& name);
    ~MpvPlayer() override;

    void setFileName(const QString& path) override;
    QString FileName() const override { return m_fileName; }
    void preload(const QString& path) override;
    bool preloading() override;

    void Play() override;
    void playAfter(double seconds) override;
    void Pause() override;
    void Stop() override;
    int PlayState() const override { return m_state; }

    double CurrentPosition() const override;
    void setCurrentPosition(double seconds) override;
    double Duration() const override { return m_loaded ? m_duration : 0.0; }

    int Volume() const override { return m_volume; }
    void setVolume(int centibels) override;
    double Rate() const override { return m_rate; }
    void setRate(double factor) override;
    bool Mute() const override { return m_mute; }
    void setMute(bool mute) override;

    QString GetMediaInfoString(int index) const override;

    void setShowControls(bool show) override;
    void setFullScreen(bool on) override;

    int Left() const override { return m_left; }
    int Top() const override { return m_top; }
    int Width() const override { return m_width; }
    int Height() const override { return m_height; }
    void Move(int left, int top, int width, int height) override;
    bool Visible() const override { return m_visible; }
    void setVisible(bool visible) override;
    void ZOrder() override;

    /// mpv's present value of a property as text; empty when it has none.
    QString mpvProperty(const char* name) const;
    /// Sets an mpv property or option the player itself never touches (a test's output file);
    /// false when mpv refuses it.
    bool setMpvProperty(const char* name, const QString& value);
    /// The player's area on its window; null for a player without one.
    QWidget* view() const { return m_view; }
    /// Whether the picture is drawn into the area (false without a display).
    bool showsVideo() const { return m_showsVideo; }

private:
    static void onWakeup(void* context);
    void drainEvents();
    void handleEvent(const mpv_event& event);
    void openFile(const QString& path);
    void unload();
    void seekTo(double seconds);
    void setState(int state);
    void fitStretch();
    void writeFlag(const char* name, bool value);
    void writeDouble(const char* name, double value);
    void writeString(const char* name, const char* value);
    template <class Write>
    int writeAsync(Write&& write);
    void writeCommand(quint64 reply, const char** command);

    // Opening the next file ahead of time (mpv_preload.cpp).
    struct Preload {
        enum Status { kOpening, kReady, kFailed };
        QString path;
        quint64 reply = 0;
        long long entryId = -1;
        long long startedId = -1;
        long long loadedId = -1;
        QElapsedTimer waited;  // since preloading() was first asked
        Status status = kOpening;
        int mpvError = 0;
        // Whether the file of a failed open exists: -1 until a thread of its own has looked,
        // since a slow file system must not hold up this one.
        std::shared_ptr<std::atomic_int> fileExists;
        std::optional<Failure> failure;
    };
    bool startPreloaded(const QString& path);
    void followPreload(const mpv_event& event);
    void preloadLoaded();
    void preloadFailed(int mpvError);
    void giveUpPreload();

    mpv_handle* m_mpv = nullptr;
    QPointer<QWidget> m_view;
    std::atomic_bool m_drainQueued{false};
    bool m_showsVideo = false;

    QString m_fileName;
    bool m_loaded = false;
    bool m_opening = false;
    bool m_eof = false;
    long long m_entryId = -1;
    double m_duration = 0;
    int m_state = kStopped;
    std::optional<double> m_seekTarget;
    mutable PositionClock m_clock;
    QTimer m_startTimer;  // a start asked for by playAfter
    QElapsedTimer m_seekClock;
    // Tags of the commands whose replies matter (0 is for those that do not).
    quint64 m_commandSerial = 0;
    quint64 m_seekReply = 0;
    bool m_seekQueued = false;
    // A seek made while the player stands still has been carried out: its target is the
    // position until the player plays.
    bool m_seekLanded = false;
    std::optional<Preload> m_preload;
    // The looks at the files of failed preloads, each on a thread of its own: one that has
    // answered is joined at the next failure, the rest when the player goes.
    struct Lookup {
        std::jthread thread;
        std::shared_ptr<std::atomic_int> answer;
    };
    std::vector<Lookup> m_lookups;

    int m_volume = 0;
    double m_rate = 1.0;
    bool m_stretched = false;  // our stretch is in mpv's audio chain
    bool m_mute = false;

    int m_twipsPerPixelX = 15;
    int m_twipsPerPixelY = 15;
    int m_left = 0, m_top = 0, m_width = 0, m_height = 0;
    bool m_visible = true;
};
