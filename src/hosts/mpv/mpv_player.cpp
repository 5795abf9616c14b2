#include "hosts/mpv/mpv_player.h"

#include <mpv/client.h>

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMetaObject>
#include <QSet>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>

#include "core/failure.h"
#include "core/gpu.h"
#include "core/twips.h"
#include "hosts/mpv/mpv_open.h"
#include "hosts/mpv/mpv_properties.h"
#include "hosts/mpv/mpv_volume.h"

namespace {

// A seek shows in mpv's position some tens of milliseconds later; one that mpv accepted but
// never carried out (a stream it cannot seek in) must not hold the position longer than this.
constexpr int kSeekSettleMs = 500;
// How much later than its position a stretched track sounds, in real seconds.
constexpr double kStretchLagSeconds = 0.014;

std::int64_t steadyNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

/// The video output: an area to draw into on an X11 display, or none. DJGROOZA_VO names
/// another output (null turns video off).
QByteArray chooseVideoOutput(bool hasArea) {
    const bool display = QGuiApplication::platformName() == QLatin1String("xcb") &&
                         !qEnvironmentVariableIsEmpty("DISPLAY");
    if (!hasArea || !display) return QByteArrayLiteral("null");
    const QByteArray chosen = qgetenv("DJGROOZA_VO");
    if (!chosen.isEmpty()) return chosen;
    // mpv's OpenGL output turns a software rasterizer down only after loading it, and the
    // rasterizer's ~40 MiB stay in the process.
    return machineHasGpu() ? QByteArrayLiteral("gpu,x11") : QByteArrayLiteral("x11");
}

/// Reports an option mpv refused, once per process: every player sets the same ones. The player
/// goes on with mpv's default for it.
void checkOption(int result, const char* name, const QByteArray& value) {
    if (result >= 0) return;
    static QSet<QByteArray> reported;
    const QByteArray option = QByteArray(name) + '=' + value;
    if (reported.contains(option)) return;
    reported.insert(option);
    qWarning("The media player refused the option %s: %s", option.constData(),
             mpv_error_string(result));
}

}  // namespace

template <class Write>
int MpvPlayer::writeAsync(Write&& write) {
    // Writes never wait for mpv. Their replies are read with the other events; when a caller
    // writes faster than the event loop reads them, they are read here and the write repeated.
    int result = write();
    if (result == MPV_ERROR_EVENT_QUEUE_FULL) {
        drainEvents();
        result = write();
    }
    return result;
}

MpvPlayer::MpvPlayer(QWidget* parent, const QString& name) {
    setObjectName(name);
    m_startTimer.setSingleShot(true);
    m_startTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_startTimer, &QTimer::timeout, this, &MpvPlayer::Play);
    m_mpv = mpv_create();
    if (!m_mpv)
        throw Failure(kInternalError,
                      QStringLiteral("The media player could not start (LC_NUMERIC must be C)"));

    const QByteArray videoOutput = chooseVideoOutput(parent != nullptr);
    m_showsVideo = videoOutput != "null";
    // The window the player sits on knows the screen's twips per pixel.
    if (auto* form = dynamic_cast<const PixelScale*>(parent)) {
        m_twipsPerPixelX = form->twipsPerPixelX();
        m_twipsPerPixelY = form->twipsPerPixelY();
    }
    if (parent) {
        m_view = new QWidget(parent);
        m_view->setObjectName(name);
        m_view->setGeometry(0, 0, 0, 0);
        m_view->setStyleSheet(QStringLiteral("background: black"));
        m_view->setAttribute(Qt::WA_StyledBackground);
        if (m_showsVideo) {
            // mpv draws into a window of its own inside ours; only that child must be native.
            m_view->setAttribute(Qt::WA_DontCreateNativeAncestors);
            m_view->setAttribute(Qt::WA_NativeWindow);
            int64_t wid = static_cast<int64_t>(m_view->winId());
            checkOption(mpv_set_option(m_mpv, mpvprop::kWid, MPV_FORMAT_INT64, &wid), mpvprop::kWid,
                        QByteArray::number(static_cast<qlonglong>(wid)));
        }
        // Visible like any control placed on a window; it shows when its window does.
        m_view->setVisible(true);
    }

    // The picture alone: no on-screen controls, no messages, no keys or mouse of mpv's own.
    static constexpr const char* kOptions[][2] = {
        {"config", "no"},
        {"terminal", "no"},
        {"idle", "yes"},
        {"force-window", "no"},
        {"osc", "no"},
        {"osd-level", "0"},
        {"input-default-bindings", "no"},
        {"input-vo-keyboard", "no"},
        {"input-cursor", "no"},
        {"cursor-autohide", "no"},
        {"load-scripts", "no"},
        {"load-stats-overlay", "no"},
        {"load-osd-console", "no"},
        {"load-auto-profiles", "no"},
        {"ytdl", "no"},
        {"sub-auto", "no"},
        {"audio-display", "no"},
        {"hwdec", "no"},
        // The picture goes into an X window of ours, which only mpv's OpenGL contexts draw
        // into. Its Vulkan display context, tried when OpenGL is software-rendered, closes
        // descriptor 0 when it gives up: whatever the program holds there (another player's
        // X connection) breaks.
        {"gpu-api", "opengl"},
        {"keep-open", "yes"},
        {"audio-pitch-correction", "yes"},
        {"audio-fallback-to-null", "yes"},
        // A party laptop is often busy, and the drawing shares the process: a second of decoded
        // sound ahead, and a quarter second in the sound server, carry the music over a thread
        // held up that long. The volume is applied as the sound leaves mpv's buffer, so a fade
        // lags only by the sound server's part.
        {"audio-buffer", "1"},
        {"pulse-buffer", "250"},
        {"pipewire-buffer", "250"},
        {"volume-max", "100"},
        {"volume", "100"},
    };
    auto setOption = [this](const char* name, const QByteArray& value) {
        checkOption(mpv_set_option_string(m_mpv, name, value.constData()), name, value);
    };
    for (const auto& option : kOptions) setOption(option[0], option[1]);
    setOption(mpvprop::kVo, videoOutput);
    const QByteArray audioOutput = qgetenv("DJGROOZA_AO");
    if (!audioOutput.isEmpty()) setOption(mpvprop::kAo, audioOutput);

    if (mpv_initialize(m_mpv) < 0) {
        mpv_terminate_destroy(m_mpv);
        m_mpv = nullptr;
        delete m_view;
        throw Failure(kInternalError, QStringLiteral("The media player could not start"));
    }
    mpv_observe_property(m_mpv, 0, mpvprop::kEofReached, MPV_FORMAT_FLAG);
    mpv_observe_property(m_mpv, 0, mpvprop::kDuration, MPV_FORMAT_DOUBLE);
    // Each step of the position is told as it is made: fresh readings for the clock between the
    // show's ticks, which would otherwise see the steps at the same stale moment every time.
    mpv_observe_property(m_mpv, 0, mpvprop::kTimePos, MPV_FORMAT_DOUBLE);
    mpv_set_wakeup_callback(m_mpv, &MpvPlayer::onWakeup, this);
}

MpvPlayer::~MpvPlayer() {
    // After this no mpv thread calls back into the object.
    mpv_set_wakeup_callback(m_mpv, nullptr, nullptr);
    mpv_terminate_destroy(m_mpv);
    delete m_view;
}

void MpvPlayer::onWakeup(void* context) {
    auto* self = static_cast<MpvPlayer*>(context);
    if (self->m_drainQueued.exchange(true)) return;
    QMetaObject::invokeMethod(
        self, [self] { self->drainEvents(); }, Qt::QueuedConnection);
}

void MpvPlayer::drainEvents() {
    m_drainQueued = false;
    for (;;) {
        const mpv_event* event = mpv_wait_event(m_mpv, 0);
        if (event->event_id == MPV_EVENT_NONE) return;
        handleEvent(*event);
    }
}

void MpvPlayer::handleEvent(const mpv_event& event) {
    if (m_preload) followPreload(event);
    switch (event.event_id) {
        case MPV_EVENT_PROPERTY_CHANGE: {
            const auto* property = static_cast<const mpv_event_property*>(event.data);
            const bool reachedEnd = std::strcmp(property->name, mpvprop::kEofReached) == 0 &&
                                    property->format == MPV_FORMAT_FLAG &&
                                    *static_cast<const int*>(property->data) != 0;
            if (reachedEnd && m_loaded && !m_opening) {
                m_eof = true;
                m_seekTarget.reset();
                writeFlag(mpvprop::kPause, true);
                setState(kStopped);
            }
            // A stream's length, or that of a file without a table of its frames, is an
            // estimate that mpv revises as it reads on; a stale one would hold the position.
            if (std::strcmp(property->name, mpvprop::kDuration) == 0 &&
                property->format == MPV_FORMAT_DOUBLE && m_loaded && !m_opening)
                m_duration = std::max(0.0, *static_cast<const double*>(property->data));
            if (std::strcmp(property->name, mpvprop::kTimePos) == 0 &&
                property->format == MPV_FORMAT_DOUBLE && m_loaded && !m_opening && !m_eof &&
                m_state == kPlaying && !m_seekTarget)
                m_clock.read(steadyNs(), *static_cast<const double*>(property->data), m_rate);
            break;
        }
        case MPV_EVENT_COMMAND_REPLY:
            if (event.reply_userdata != m_seekReply) break;
            // A refused seek is never followed by a restart: the position is mpv's own again.
            if (event.error < 0)
                m_seekTarget.reset();
            else
                m_seekQueued = true;
            break;
        case MPV_EVENT_PLAYBACK_RESTART:
            if (m_seekQueued) {
                m_seekQueued = false;
                // Standing still, mpv's reading can trail the place it went to by what its
                // output holds; the place is where the player stands until it plays.
                if (m_state == kPlaying)
                    m_seekTarget.reset();
                else
                    m_seekLanded = true;
            }
            break;
        case MPV_EVENT_END_FILE: {
            // A file that breaks while it plays leaves the player stopped with nothing loaded.
            const auto* ended = static_cast<const mpv_event_end_file*>(event.data);
            if (m_loaded && !m_opening && ended->playlist_entry_id == m_entryId) {
                m_loaded = false;
                m_seekTarget.reset();
                setState(kStopped);
            }
            break;
        }
        default:
            break;
    }
}

void MpvPlayer::setFileName(const QString& path) {
    m_startTimer.stop();
    m_clock.reset();
    m_fileName = path;
    if (path.isEmpty()) {
        unload();
        setState(kStopped);
        return;
    }
    try {
        if (!startPreloaded(path)) openFile(path);
    } catch (const Failure&) {
        setState(kStopped);
        throw;
    }
    setState(kPlaying);
}

void MpvPlayer::openFile(const QString& path) {
    const QByteArray local = mpvLocalName(path);
    m_loaded = false;
    m_eof = false;
    m_seekTarget.reset();
    m_seekQueued = false;
    m_duration = 0;
    fitStretch();
    writeFlag(mpvprop::kPause, false);

    // Asynchronous like every other request, so mpv runs them in the order they were made.
    const char* command[] = {mpvcmd::kLoadFile, local.constData(), mpvcmd::kReplace, nullptr};
    const quint64 loadReply = ++m_commandSerial;
    writeAsync([&] { return mpv_command_async(m_mpv, loadReply, command); });

    // Wait for this entry to load or fail; other events go to their usual handling.
    m_opening = true;
    QElapsedTimer clock;
    clock.start();
    long long id = -1;
    long long startedId = -1;
    auto fail = [&](int error) {
        m_opening = false;
        // A playlist or a folder expands into entries of its own: stop them too.
        unload();
        throw openFailure(path, error, QFileInfo::exists(QFile::decodeName(local)));
    };
    for (;;) {
        const qint64 remaining = kOpenTimeoutMs - clock.elapsed();
        if (remaining <= 0) {
            m_opening = false;
            unload();
            throw openTooSlow(path);
        }
        const mpv_event* event = mpv_wait_event(m_mpv, remaining / 1000.0);
        switch (event->event_id) {
            case MPV_EVENT_COMMAND_REPLY:
                if (event->reply_userdata != loadReply) {
                    handleEvent(*event);
                } else if (event->error < 0) {
                    fail(event->error);
                } else {
                    id = entryIdOf(static_cast<const mpv_event_command*>(event->data)->result);
                }
                break;
            case MPV_EVENT_START_FILE:
                startedId =
                    static_cast<const mpv_event_start_file*>(event->data)->playlist_entry_id;
                break;
            case MPV_EVENT_FILE_LOADED:
                if (id >= 0 && startedId == id) {
                    m_opening = false;
                    m_loaded = true;
                    m_entryId = id;
                    double duration = 0;
                    if (mpv_get_property(m_mpv, mpvprop::kDuration, MPV_FORMAT_DOUBLE, &duration) >=
                        0)
                        m_duration = std::max(0.0, duration);
                    return;
                }
                break;
            case MPV_EVENT_END_FILE: {
                const auto* ended = static_cast<const mpv_event_end_file*>(event->data);
                if (id < 0 || ended->playlist_entry_id != id) break;
                fail(ended->reason == MPV_END_FILE_REASON_ERROR ? ended->error
                                                                : MPV_ERROR_UNKNOWN_FORMAT);
                break;
            }
            case MPV_EVENT_NONE:
                break;
            default:
                handleEvent(*event);
                break;
        }
    }
}

void MpvPlayer::unload() {
    const char* command[] = {mpvcmd::kStop, nullptr};
    writeAsync([&] { return mpv_command_async(m_mpv, 0, command); });
    m_loaded = false;
    m_eof = false;
    m_duration = 0;
    m_seekTarget.reset();
}

void MpvPlayer::Play() {
    m_startTimer.stop();
    if (!m_loaded) return;
    // A file that played to its end starts again from the beginning.
    if (m_eof) seekTo(0);
    writeFlag(mpvprop::kPause, false);
    setState(kPlaying);
}

void MpvPlayer::playAfter(double seconds) {
    if (!(seconds > 0)) {
        Play();
        return;
    }
    m_startTimer.start(std::chrono::milliseconds(std::lround(seconds * 1000)));
}

void MpvPlayer::Pause() {
    m_startTimer.stop();
    if (m_state == kStopped) return;
    writeFlag(mpvprop::kPause, true);
    setState(kPaused);
}

void MpvPlayer::Stop() {
    m_startTimer.stop();
    // Stopped keeps the file loaded, rewound, so its duration stays known and Play resumes it.
    if (m_loaded) {
        writeFlag(mpvprop::kPause, true);
        seekTo(0);
    }
    setState(kStopped);
}

double MpvPlayer::CurrentPosition() const {
    if (!m_loaded) return -1;
    if (m_eof) return m_duration;
    if (m_seekTarget && (m_seekLanded || m_seekClock.elapsed() < kSeekSettleMs))
        return *m_seekTarget;
    double position = 0;
    if (mpv_get_property(m_mpv, mpvprop::kTimePos, MPV_FORMAT_DOUBLE, &position) < 0) return 0;
    // Run on by the clock between mpv's steps; but the end is mpv's to tell, since the show
    // retires a track that has reached it.
    if (m_state == kPlaying) {
        const double ran = m_clock.read(steadyNs(), position, m_rate);
        position = m_duration > 0 && position < m_duration
                       ? std::min(ran, std::nextafter(m_duration, 0.0))
                       : ran;
    }
    // The stretch sounds later than mpv's position says (recorded through a sound server: 14 ms
    // at 1.008 and at 1.042 times the speed), and the position is what is heard.
    if (m_stretched && m_state == kPlaying) position -= kStretchLagSeconds * m_rate;
    position = std::max(0.0, position);
    return m_duration > 0 ? std::min(position, m_duration) : position;
}

void MpvPlayer::setCurrentPosition(double seconds) {
    if (!m_loaded || !std::isfinite(seconds)) return;
    seekTo(std::clamp(seconds, 0.0, std::max(m_duration, 0.0)));
}

void MpvPlayer::seekTo(double seconds) {
    // mpv shows the new position only once the seek is done; until then it is the target.
    const QByteArray target = QByteArray::number(seconds, 'f', 3);
    const char* command[] = {mpvcmd::kSeek, target.constData(), mpvcmd::kAbsoluteExact, nullptr};
    m_seekReply = ++m_commandSerial;
    m_seekQueued = false;
    m_seekLanded = false;
    m_eof = false;
    m_clock.reset();
    if (writeAsync([&] { return mpv_command_async(m_mpv, m_seekReply, command); }) < 0) {
        m_seekTarget.reset();
        return;
    }
    m_seekTarget = seconds;
    m_seekClock.start();
}

void MpvPlayer::setVolume(int centibels) {
    const int clamped = std::clamp(centibels, kQuietestCentibels, kLoudestCentibels);
    if (clamped == m_volume) return;
    m_volume = clamped;
    writeDouble(mpvprop::kVolume, mpvVolumeFromCentibels(clamped));
}

void MpvPlayer::setRate(double factor) {
    if (!std::isfinite(factor)) return;
    const double clamped = std::clamp(factor, kSlowestRate, kFastestRate);
    if (clamped == m_rate) return;
    m_rate = clamped;
    // Before the speed: mpv puts its own stretch in only where the chain has none.
    fitStretch();
    writeDouble(mpvprop::kSpeed, clamped);
}

// mpv's own pitch-keeping stretch sounds a song's beats up to 25 ms later than its position says,
// by an amount that moves with the rate and the time since it started: two songs mixed on the
// beat would flam. Rubber Band's short window keeps them within 2 ms, at about five times the
// CPU, so it is in the chain only for a song played at another rate. A change of the chain
// breaks the sound for about 10 ms, and a change while a file waits opened moves its sound off
// its position: it goes in when the rate leaves 1 (mostly before a song opens), and comes out
// only while nothing is heard, best before the next file opens.
void MpvPlayer::fitStretch() {
    static constexpr char kStretch[] = "rubberband=window=short";
    const bool wanted = m_rate != 1.0;
    if (wanted == m_stretched || (!wanted && m_loaded && m_state == kPlaying)) return;
    m_stretched = wanted;
    writeString(mpvprop::kAudioFilters, wanted ? kStretch : "");
}

void MpvPlayer::setMute(bool mute) {
    if (mute == m_mute) return;
    m_mute = mute;
    writeFlag(mpvprop::kMute, mute);
}

QString MpvPlayer::GetMediaInfoString(int index) const {
    if (!m_loaded) return {};
    if (index == 8) return mpvProperty(mpvprop::kTitle);
    if (index == 9) return mpvProperty(mpvprop::kArtist);
    return {};
}

void MpvPlayer::setShowControls(bool) {
    // mpv draws no controls of its own here: the area always shows the picture alone.
}

void MpvPlayer::setFullScreen(bool on) {
    // The effect fills its whole area; otherwise the picture keeps its proportions.
    writeFlag(mpvprop::kKeepAspect, !on);
    if (on) ZOrder();
}

void MpvPlayer::Move(int left, int top, int width, int height) {
    m_left = left;
    m_top = top;
    m_width = std::max(0, width);
    m_height = std::max(0, height);
    if (m_view)
        m_view->setGeometry(
            pixelRect(m_left, m_top, m_width, m_height, m_twipsPerPixelX, m_twipsPerPixelY));
}

void MpvPlayer::setVisible(bool visible) {
    m_visible = visible;
    if (m_view) m_view->setVisible(visible);
}

void MpvPlayer::ZOrder() {
    if (m_view) m_view->raise();
}

QString MpvPlayer::mpvProperty(const char* name) const {
    char* value = mpv_get_property_string(m_mpv, name);
    if (!value) return {};
    QString text = QString::fromUtf8(value);
    mpv_free(value);
    return text;
}

void MpvPlayer::setState(int state) {
    // However it starts, a playing player's position is mpv's reading again.
    if (state == kPlaying && m_seekLanded) {
        m_seekLanded = false;
        m_seekTarget.reset();
    }
    if (state == m_state) return;
    m_clock.reset();
    const int old = m_state;
    m_state = state;
    fitStretch();
    Q_EMIT PlayStateChange(old, state);
}

void MpvPlayer::writeFlag(const char* name, bool value) {
    int flag = value ? 1 : 0;
    writeAsync([&] { return mpv_set_property_async(m_mpv, 0, name, MPV_FORMAT_FLAG, &flag); });
}

void MpvPlayer::writeDouble(const char* name, double value) {
    writeAsync([&] { return mpv_set_property_async(m_mpv, 0, name, MPV_FORMAT_DOUBLE, &value); });
}

void MpvPlayer::writeString(const char* name, const char* value) {
    writeAsync([&] { return mpv_set_property_async(m_mpv, 0, name, MPV_FORMAT_STRING, &value); });
}

void MpvPlayer::writeCommand(quint64 reply, const char** command) {
    writeAsync([&] { return mpv_command_async(m_mpv, reply, command); });
}

bool MpvPlayer::setMpvProperty(const char* name, const QString& value) {
    return mpv_set_property_string(m_mpv, name, value.toUtf8().constData()) >= 0;
}
