#include "support/fake_hosts.h"

#include <QFileInfo>
#include <algorithm>

#include "core/failure.h"

void FakeMovieHost::setMovie(const QString& path) {
    m_movie = path;
    m_frame = 1;
    m_playing = !path.isEmpty();
    m_log.append(QStringLiteral("Movie ") + path);
}

void FakeMovieHost::SetVariable(const QString& name, const QString& value) {
    m_vars.insert(name, value);
    m_writes.append({name, value});
    m_log.append(QStringLiteral("SetVariable %1=%2").arg(name, value));
}

QStringList FakeMovieHost::writes(const QString& name) const {
    QStringList values;
    for (const auto& [key, value] : m_writes)
        if (key == name) values.append(value);
    return values;
}

void FakeMovieHost::Play() {
    m_playing = true;
    m_log.append(QStringLiteral("Play"));
}

void FakeMovieHost::setFrameNum(int frame) {
    m_frame = frame;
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
    Opening opening{path, m_durations.value(path, m_nextDuration)};
    if (m_failOnOpen != 0)
        opening.failure = m_failOnOpen;
    else if (m_requireFiles && !QFileInfo(path).isFile())
        opening.failure = kFileNotFound;
    return opening;
}

void FakePlayer::setFileName(const QString& path) {
    m_fileName = path;
    m_position = 0;
    if (path.isEmpty()) {
        m_opened.append(path);
        m_preload.reset();
        m_duration = 0;
        changeState(kStopped);
        return;
    }
    // A preload of this path is used as it is, waited for when it is still opening.
    Opening opening;
    if (m_preload && m_preload->path == path) {
        opening = *m_preload;
        if (std::max(opening.ticksWaited, 0) + opening.ticksLeft > kPreloadGiveUpTicks)
            opening.failure = kDeviceUnavailable;
    } else {
        m_opened.append(path);
        opening = open(path);
    }
    m_preload.reset();
    if (opening.failure != 0) {
        m_duration = 0;
        changeState(kStopped);
        throw Failure(opening.failure);
    }
    m_duration = opening.duration;
    changeState(kPlaying);
}

void FakePlayer::preload(const QString& path) {
    m_fileName = path;
    m_opened.append(path);
    m_position = 0;
    m_duration = 0;
    m_preload.reset();
    if (!path.isEmpty()) {
        m_preload = open(path);
        m_preload->ticksLeft = m_preloadTicks;
        if (m_preloadTicks == 0 && m_preload->failure == 0) m_duration = m_preload->duration;
    }
    changeState(kStopped);
}

bool FakePlayer::preloading() {
    if (!m_preload || m_preload->ticksLeft == 0) return false;
    if (m_preload->ticksWaited < 0) m_preload->ticksWaited = 0;
    if (m_preload->ticksWaited >= kPreloadGiveUpTicks) {
        m_preload->ticksLeft = 0;
        m_preload->failure = kDeviceUnavailable;
        return false;
    }
    return true;
}

void FakePlayer::Play() {
    if (!m_fileName.isEmpty()) changeState(kPlaying);
}

void FakePlayer::Pause() {
    if (m_state != kStopped) changeState(kPaused);
}

void FakePlayer::Stop() {
    m_position = 0;
    changeState(kStopped);
}

void FakePlayer::setVolume(int centibels) {
    m_volume = centibels;
    m_volumeWrites.append(centibels);
}

QString FakePlayer::GetMediaInfoString(int index) const {
    if (index == 8) return m_title;
    if (index == 9) return m_author;
    return {};
}

void FakePlayer::advance(int ticks) {
    if (m_preload && m_preload->ticksLeft > 0) {
        const int step = std::min(ticks, m_preload->ticksLeft);
        m_preload->ticksLeft -= step;
        if (m_preload->ticksWaited >= 0) m_preload->ticksWaited += step;
        if (m_preload->ticksLeft == 0 && m_preload->failure == 0) m_duration = m_preload->duration;
    }
    if (m_state != kPlaying) return;
    m_position += 0.01 * m_rate * ticks;
    if (m_position >= m_duration) {
        m_position = m_duration;
        changeState(kStopped);
    }
}

void FakePlayer::changeState(int state) {
    if (state == m_state) return;
    const int old = m_state;
    m_state = state;
    Q_EMIT PlayStateChange(old, state);
}

std::unique_ptr<MovieHost> FakeHostFactory::makeMovieHost(QWidget*, const QString& name) {
    auto host = std::make_unique<FakeMovieHost>(name);
    m_movies.insert(name, host.get());
    return host;
}

std::unique_ptr<MediaPlayer> FakeHostFactory::makeMediaPlayer(QWidget*, const QString& name) {
    auto player = std::make_unique<FakePlayer>(name);
    m_players.insert(name, player.get());
    return player;
}

void FakeHostFactory::advance(int ticks) {
    for (const auto& player : std::as_const(m_players))
        if (player) player->advance(ticks);
}
