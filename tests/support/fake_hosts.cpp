/*
 * Stands in for the program's movie hosts and media players, so that a test can drive both without
 * real playback. The movie side stores what it is told and logs the calls made on it. The player
 * side is a small state machine: opening or preloading a file decides its outcome, and advance()
 * is what moves time, through a pending preload, a delayed start, the start ticks and then the
 * position. The factory hands out ownership and keeps guarded pointers, through which a test
 * reaches the hosts and moves the players' clocks.
 */
#include "support/fake_hosts.h"

#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "core/failure.h"
#include "core/movie_document.h"

void FakeMovieHost::setMovie(const QString& path) {
    m_log.append(QStringLiteral("Movie ") + path);
    if (!path.isEmpty() && path == m_movie) {
        // Setting a movie that failed to load a second time does not look for its document again:
        // it stays unloaded on frame 1.
        if (m_loaded) {
            m_frame = 1;
            m_playing = true;
        }
        return;
    }
    m_movie = path;
    // The history behind writes() is kept across movies; clearLog() is what empties it.
    m_vars.clear();
    m_frame = 1;
    m_loaded = !path.isEmpty() && (!m_requireFiles || QFileInfo(movieDocument(path)).isFile());
    m_playing = m_loaded;
}

void FakeMovieHost::SetVariable(const QString& name, const QString& value) {
    m_vars.insert(name, value);
    m_writes.append({name, value});
    m_log.append(QStringLiteral("SetVariable %1=%2").arg(name, value));
    // The script runs after the value is stored, so it can read the new value or replace it with
    // writeFromMovie().
    if (m_script && m_loaded) m_script(*this, name, value);
}

void FakeMovieHost::sendFromMovie(const QString& command, const QString& args) {
    // With this host as the context, a command still queued when the host is destroyed is dropped.
    QMetaObject::invokeMethod(
        this, [this, command, args] { Q_EMIT FSCommand(command, args); }, Qt::QueuedConnection);
}

QStringList FakeMovieHost::writes(const QString& name) const {
    QStringList values;
    for (const auto& [key, value] : m_writes)
        if (key == name) values.append(value);
    return values;
}

void FakeMovieHost::Play() {
    if (m_loaded) m_playing = true;
    m_log.append(QStringLiteral("Play"));
}

void FakeMovieHost::setFrameNum(int frame) {
    const bool failed = !m_movie.isEmpty() && !m_loaded;
    const int last = failed ? 1 : m_frameCount > 0 ? m_frameCount : std::numeric_limits<int>::max();
    // The log below keeps the frame asked for, not the one reached: with 50 frames, a jump to 80
    // lands on 50 and logs "FrameNum 80".
    m_frame = std::clamp(frame, 1, last);
    m_log.append(QStringLiteral("FrameNum %1").arg(frame));
}

void FakeMovieHost::setLoop(bool loop) {
    m_loop = loop;
    m_log.append(QStringLiteral("Loop %1").arg(loop));
}

void FakeMovieHost::SetZoomRect(int left, int top, int right, int bottom) {
    m_log.append(
        QStringLiteral("SetZoomRect %1 %2 %3 %4").arg(left).arg(top).arg(right).arg(bottom));
}

void FakeMovieHost::Zoom(int percent) { m_log.append(QStringLiteral("Zoom %1").arg(percent)); }

void FakeMovieHost::setScale(const QString& mode) { m_log.append(QStringLiteral("Scale ") + mode); }

void FakeMovieHost::setBGColor(const QString& hex) {
    m_log.append(QStringLiteral("BGColor ") + hex);
}

void FakeMovieHost::setBackgroundColor(int color) {
    m_backgroundColor = color;
    m_log.append(QStringLiteral("BackgroundColor %1").arg(color));
}

void FakeMovieHost::setMenu(bool enabled) {
    m_menu = enabled;
    m_log.append(QStringLiteral("Menu %1").arg(enabled));
}

void FakeMovieHost::setEmbedMovie(bool embed) {
    m_log.append(QStringLiteral("EmbedMovie %1").arg(embed));
}

FakePlayer::Opening FakePlayer::open(const QString& path) const {
    // A failure set for all opens wins over one set for the path, and both win over the look on
    // disk.
    Opening opening{path, m_durations.value(path, m_nextDuration)};
    if (m_failOnOpen != 0)
        opening.failure = m_failOnOpen;
    else if (m_failures.value(path) != 0)
        opening.failure = m_failures.value(path);
    else if (m_requireFiles && !QFileInfo(path).isFile())
        // Like the real player: only a missing file is "not found"; a folder cannot be played.
        opening.failure = QFileInfo::exists(path) ? kPathFileAccessError : kFileNotFound;
    return opening;
}

void FakePlayer::setFileName(const QString& path) {
    m_startAfter.reset();
    m_fileName = path;
    m_loaded = false;
    m_atEnd = false;
    m_position = 0;
    m_duration = 0;
    if (path.isEmpty()) {
        m_opened.append(path);
        m_preload.reset();
        changeState(kStopped);
        return;
    }
    // A preload of this path is used as it is, waited for when it is still opening.
    Opening opening;
    if (m_preload && m_preload->path == path) {
        opening = *m_preload;
        // The wait takes no virtual time, but its length decides the outcome: 100 ticks waited and
        // 250 left make 350, over the limit of 300, so the open fails. A preload nobody asked
        // about counts as 0 ticks waited.
        if (std::max(opening.ticksWaited, 0) + opening.ticksLeft > kPreloadGiveUpTicks)
            opening.failure = kDeviceUnavailable;
    } else {
        m_opened.append(path);
        opening = open(path);
    }
    // Dropped before the throw, so that another try at the same path opens the file anew.
    m_preload.reset();
    if (opening.failure != 0) {
        m_duration = 0;
        changeState(kStopped);
        throw Failure(opening.failure);
    }
    m_loaded = true;
    m_duration = opening.duration;
    changeState(kPlaying);
}

// Like the real player, a preloaded file is loaded (paused at its start) once it has opened.
void FakePlayer::preloadReady() {
    // Needs m_preload to hold an opening that did not fail.
    m_loaded = true;
    m_duration = m_preload->duration;
}

void FakePlayer::preload(const QString& path) {
    m_startAfter.reset();
    m_fileName = path;
    m_opened.append(path);
    m_loaded = false;
    m_atEnd = false;
    m_position = 0;
    m_duration = 0;
    m_preload.reset();
    if (!path.isEmpty()) {
        // A failure is not thrown here: it waits in m_preload until setFileName() takes the
        // preload over.
        m_preload = open(path);
        m_preload->ticksLeft = m_preloadTicks;
        if (m_preloadTicks == 0 && m_preload->failure == 0) preloadReady();
    }
    changeState(kStopped);
}

bool FakePlayer::preloading() {
    if (!m_preload || m_preload->ticksLeft == 0) return false;
    if (m_preload->ticksWaited < 0) m_preload->ticksWaited = 0;
    if (m_preload->ticksWaited >= kPreloadGiveUpTicks) {
        // With no ticks left, advance() can no longer complete this preload, and setFileName()
        // throws the failure stored here.
        m_preload->ticksLeft = 0;
        m_preload->failure = kDeviceUnavailable;
        return false;
    }
    return true;
}

void FakePlayer::Play() {
    m_startAfter.reset();
    m_unplayed = 0;
    if (!m_loaded) return;
    // A file that played to its end starts again from the beginning.
    if (m_atEnd) m_position = 0;
    m_atEnd = false;
    // Play() on a player that is already playing does not hold it up again.
    if (m_state != kPlaying) m_startTicksLeft = m_startTicks;
    changeState(kPlaying);
}

void FakePlayer::playAfter(double seconds) {
    // Written as a negation so that NaN also starts at once.
    if (!(seconds > 0)) {
        Play();
        return;
    }
    m_startAfter = seconds;
}

void FakePlayer::Pause() {
    m_startAfter.reset();
    if (m_state != kStopped) changeState(kPaused);
}

void FakePlayer::Stop() {
    m_startAfter.reset();
    if (m_loaded) m_position = 0;
    m_atEnd = false;
    changeState(kStopped);
}

void FakePlayer::setCurrentPosition(double seconds) {
    // NaN would pass through the clamp and spoil each later position.
    if (!m_loaded || !std::isfinite(seconds)) return;
    m_position = std::clamp(seconds, 0.0, m_duration);
    // After a seek, Play() goes on from the new position instead of rewinding.
    m_atEnd = false;
}

void FakePlayer::setVolume(int centibels) {
    m_volume = std::clamp(centibels, kQuietestCentibels, kLoudestCentibels);
    // Records the value as asked for, before clamping.
    m_volumeWrites.append(centibels);
}

void FakePlayer::setRate(double factor) {
    if (std::isfinite(factor)) m_rate = std::clamp(factor, kSlowestRate, kFastestRate);
}

QString FakePlayer::GetMediaInfoString(int index) const {
    if (!m_loaded) return {};
    if (index == 8) return m_title;
    if (index == 9) return m_author;
    return {};
}

void FakePlayer::advance(int ticks) {
    if (m_preload && m_preload->ticksLeft > 0) {
        const int step = std::min(ticks, m_preload->ticksLeft);
        m_preload->ticksLeft -= step;
        if (m_preload->ticksWaited >= 0) m_preload->ticksWaited += step;
        if (m_preload->ticksLeft == 0 && m_preload->failure == 0) preloadReady();
    }
    // A start between ticks plays the part of its tick that is left.
    if (m_startAfter) {
        // Whole ticks still to wait. For a start after 0.025 s, advance(3) waits 2 ticks and plays
        // the third from its middle: 0.005 s stay unplayed, and at rate 1 the position ends at
        // 0.005.
        const int waited = static_cast<int>(*m_startAfter / kTickSeconds);
        if (waited >= ticks) {
            *m_startAfter -= kTickSeconds * ticks;
            return;
        }
        const double unplayed = *m_startAfter - kTickSeconds * waited;
        ticks -= waited;
        Play();
        // Set after Play(), which clears it.
        m_unplayed = unplayed;
    }
    if (m_state != kPlaying) return;
    // Start ticks are used up first; m_unplayed is kept until the position really moves.
    const int starting = std::min(ticks, m_startTicksLeft);
    m_startTicksLeft -= starting;
    ticks -= starting;
    if (ticks == 0) return;
    // The exchange takes the unplayed part off once only.
    m_position += kTickSeconds * m_rate * ticks - m_rate * std::exchange(m_unplayed, 0.0);
    if (m_position >= m_duration) {
        m_position = m_duration;
        // Set before the state changes, so that a listener calling Play() at once starts from the
        // beginning.
        m_atEnd = true;
        changeState(kStopped);
    }
}

void FakePlayer::changeState(int state) {
    // Setting a new file on a player that is already playing therefore emits nothing.
    if (state == m_state) return;
    const int old = m_state;
    m_state = state;
    Q_EMIT PlayStateChange(old, state);
}

std::unique_ptr<MovieHost> FakeHostFactory::makeMovieHost(QWidget*, const QString& name) {
    auto host = std::make_unique<FakeMovieHost>(name);
    // The caller owns the host; the guarded pointer kept here turns null when it is destroyed. A
    // second host of the same name takes the first one's place in the lookup.
    m_movies.insert(name, host.get());
    return host;
}

std::unique_ptr<MediaPlayer> FakeHostFactory::makeMediaPlayer(QWidget*, const QString& name) {
    auto player = std::make_unique<FakePlayer>(name);
    m_players.insert(name, player.get());
    return player;
}

QList<FakeMovieHost*> FakeHostFactory::movies() const {
    QList<FakeMovieHost*> alive;
    for (const auto& movie : m_movies)
        if (movie) alive.append(movie.data());
    return alive;
}

void FakeHostFactory::advance(int ticks) {
    for (const auto& player : std::as_const(m_players))
        if (player) player->advance(ticks);
}
