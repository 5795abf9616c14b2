/*
 * Translates the engine's current track, player and slider into the values and units that MPRIS
 * clients expect. The functions keep no state and read the engine afresh on each call, so the
 * property reads and the change announcements built on them agree. A missing player or track
 * yields a neutral value: a stopped status, a zero time or the "no track" path.
 */
#include "mpris/now_playing.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QStringList>
#include <QUrl>
#include <algorithm>
#include <cmath>

#include "core/engine.h"

namespace {

// Rounds to the nearest microsecond instead of cutting off: 1.5 s becomes 1500000.
qint64 microseconds(double seconds) { return std::llround(seconds * 1e6); }

}  // namespace

QDBusObjectPath trackId(const Engine& dj) {
    const QString& path = dj.sv.strCurrentTrackPath;
    if (path.isEmpty())
        return QDBusObjectPath(QStringLiteral("/org/mpris/MediaPlayer2/TrackList/NoTrack"));
    // An object path takes only letters, digits and "_": the file's path goes in as a digest.
    const QByteArray digest = QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Md5);
    return QDBusObjectPath(QStringLiteral("/org/djgrooza/track/") + QLatin1String(digest.toHex()));
}

QString playbackStatus(const Engine& dj) {
    if (dj.objCurrentPlayer) {
        switch (dj.objCurrentPlayer->PlayState()) {
            case MediaPlayer::kPlaying:
                return QStringLiteral("Playing");
            case MediaPlayer::kPaused:
                return QStringLiteral("Paused");
            default:
                break;
        }
    }
    return QStringLiteral("Stopped");
}

QVariantMap trackMetadata(const Engine& dj) {
    const auto& sv = dj.sv;
    QVariantMap metadata{{QStringLiteral("mpris:trackid"), QVariant::fromValue(trackId(dj))}};
    const QString& path = sv.strCurrentTrackPath;
    // With no current track the map holds the track id alone, which tells clients that nothing is
    // loaded.
    if (path.isEmpty()) return metadata;
    metadata.insert(QStringLiteral("xesam:url"), QUrl::fromLocalFile(path).toString());
    // An untitled song shows its file name without the last suffix: "/music/a.b.mp3" gives "a.b".
    metadata.insert(QStringLiteral("xesam:title"), sv.strSongTitle.isEmpty()
                                                       ? QFileInfo(path).completeBaseName()
                                                       : sv.strSongTitle);
    // The vocabulary defines artist and genre as lists of strings, so even a single name is
    // wrapped in one.
    if (!sv.strCurrentArtist.isEmpty())
        metadata.insert(QStringLiteral("xesam:artist"), QStringList{sv.strCurrentArtist});
    if (!sv.strCurrentGenre.isEmpty())
        metadata.insert(QStringLiteral("xesam:genre"), QStringList{sv.strCurrentGenre});
    // An unknown length comes back as 0 and is left out, so clients do not see a track of no
    // duration.
    if (const qint64 length = lengthMicroseconds(dj); length > 0)
        metadata.insert(QStringLiteral("mpris:length"), length);
    return metadata;
}

double sliderVolume(const Engine& dj) {
    bool ok = false;
    const double slider = dj.sv.strControllerVolume.toDouble(&ok);
    // Slider text "75" gives 0.75 and "130" is held at 1; text that is not a number counts as
    // silence.
    return ok ? std::clamp(slider / 100, 0.0, 1.0) : 0.0;
}

qint64 positionMicroseconds(const Engine& dj) {
    if (!dj.objCurrentPlayer) return 0;
    return microseconds(std::max(dj.objCurrentPlayer->CurrentPosition(), 0.0));
}

qint64 lengthMicroseconds(const Engine& dj) {
    const MediaPlayer* player = dj.objCurrentPlayer;
    // During a fade the current player already holds the incoming track; before the first
    // track it may hold nothing that belongs to the current-track record.
    if (!player || player->FileName() != dj.sv.strCurrentTrackPath) return 0;
    return microseconds(std::max(player->Duration(), 0.0));
}
