/*
 * Turns media-control calls into controller commands and answers property reads straight from the
 * engine. Actions pass through command(), which runs the controller command and then the callback
 * that announces what changed. Position is not part of those announcements, so the methods that
 * jump within a track emit Seeked themselves, after the command, with the position the player then
 * reports.
 */
#include "mpris/player_adaptor.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <algorithm>
#include <cmath>

#include "controller/controller_commands.h"
#include "core/engine.h"
#include "mpris/now_playing.h"

PlayerAdaptor::PlayerAdaptor(QObject* parent, QDBusContext& call, Engine& dj,
                             std::function<void()> afterCommand)
    : QDBusAbstractAdaptor(parent),
      m_call(call),
      m_dj(dj),
      m_afterCommand(std::move(afterCommand)) {}

// The leading :: is needed: inside the class the bare name finds this member, which takes no
// argument.
QString PlayerAdaptor::playbackStatus() const { return ::playbackStatus(m_dj); }

QVariantMap PlayerAdaptor::metadata() const { return trackMetadata(m_dj); }

double PlayerAdaptor::volume() const { return sliderVolume(m_dj); }

void PlayerAdaptor::setVolume(double volume) {
    // The slider moves in tenths; a client may send anything, NaN included.
    const double slider = std::isnan(volume) ? 0.0 : std::clamp(volume, 0.0, 1.0) * 100;
    // A volume of 0.3337 becomes 33.37 and is sent as "33.4".
    command("swfVolume", QString::number(std::round(slider * 10) / 10));
}

qlonglong PlayerAdaptor::position() const { return positionMicroseconds(m_dj); }

bool PlayerAdaptor::playing() const {
    return m_dj.objCurrentPlayer && m_dj.objCurrentPlayer->PlayState() == MediaPlayer::kPlaying;
}

void PlayerAdaptor::command(const char* name, const QString& args) {
    swfController_FSCommand(m_dj, QLatin1String(name), args);
    m_afterCommand();
}

void PlayerAdaptor::Next() { command("swfSkip"); }

void PlayerAdaptor::Previous() {
    command("swfRewind");
    Q_EMIT Seeked(position());
}

// The play button toggles; Pause and Play press it only when it would do what they ask.
void PlayerAdaptor::Pause() {
    if (playing()) command("swfPause");
}

void PlayerAdaptor::PlayPause() { command("swfPlay"); }

void PlayerAdaptor::Stop() { command("swfStop"); }

void PlayerAdaptor::Play() {
    if (!playing()) command("swfPlay");
}

void PlayerAdaptor::Seek(qlonglong Offset) {
    // Offset is relative and may be negative: 15 s back from 10 s lands on the start, not before
    // it.
    const qint64 target = std::max<qint64>(position() + Offset, 0);
    const qint64 length = lengthMicroseconds(m_dj);
    // Seeking past the end acts as a skip. An unknown length is 0 and cannot be exceeded, so the
    // seek then goes ahead.
    if (length > 0 && target > length) {
        Next();
        return;
    }
    seekTo(target);
}

void PlayerAdaptor::SetPosition(const QDBusObjectPath& TrackId, qlonglong Position) {
    // A request meant for a track that has since changed is stale.
    if (TrackId != trackId(m_dj) || Position < 0) return;
    const qint64 length = lengthMicroseconds(m_dj);
    // Unlike Seek, an absolute position beyond the end is ignored and does not skip the track.
    if (length > 0 && Position > length) return;
    seekTo(Position);
}

void PlayerAdaptor::seekTo(qint64 microseconds) {
    // The scrubber spans the track up to its fade point, in per cent.
    const int fadePoint = m_dj.sv.lngFadePoint;
    if (fadePoint <= 0 || !m_dj.objCurrentPlayer) return;
    // With a fade point of 200 s, a target of 50 s gives 25 per cent.
    const double percent = microseconds / 1e6 / fadePoint * 100;
    // Sent without command(), so the announcement waits until the scrubber has also been given its
    // position.
    swfController_FSCommand(m_dj, QStringLiteral("swfScrubberMove"), QString());
    command("swfScrubberPos", QString::number(percent, 'f', 6));
    Q_EMIT Seeked(position());
}

void PlayerAdaptor::OpenUri(const QString&) {
    // An error reply needs a D-Bus call to answer; a direct call from C++ does nothing here.
    if (m_call.calledFromDBus())
        m_call.sendErrorReply(
            QDBusError::NotSupported,
            QStringLiteral("DJ Grooza plays from its music locations; queue the track "
                           "from the controller"));
}
