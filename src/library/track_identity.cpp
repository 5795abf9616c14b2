/*
 * Derives a track's name, artist, title and folder from text alone, and reads its stored details
 * from a section named after its full path. Since that path is the key, a moved file no longer
 * finds its old details.
 */
#include "library/track_identity.h"

#include "core/convert.h"
#include "core/engine.h"
#include "core/failure.h"
#include "core/logging.h"
#include "core/settings_keys.h"
#include "settings/settings_store.h"

namespace {

const QString kSeparator = QStringLiteral(" - ");

}  // namespace

QString songInfoSection(const QString& strFullPath) { return kSongInfoSectionPrefix + strFullPath; }

QString GetTrackName(const QString&, const QString& strFullPath, bool) {
    return trackName(strFullPath);
}

// Only the first separator splits: "A - B - C" gives artist "A" and title "B - C", while "A-B" has
// no separator.
QString GetArtistName(const QString& strSong) {
    const qsizetype at = strSong.indexOf(kSeparator);
    return at < 0 ? QStringLiteral("Unspecified") : strSong.left(at);
}

QString GetTitle(const QString& strSong) {
    const qsizetype at = strSong.indexOf(kSeparator);
    return at < 0 ? strSong : strSong.mid(at + kSeparator.size());
}

QString GetTrackPath(const QString&, const QString& strFullPath) {
    // Without a "/", lastIndexOf gives -1, so left(0) returns empty text.
    return strFullPath.left(strFullPath.lastIndexOf(u'/') + 1);
}

QString GetText(Engine& dj, const QString& strSong, const QString& strLabel) {
    QString value;
    attempt(lcLibrary, [&] { value = dj.store.ReadSetting(songInfoSection(strSong), strLabel); });
    return value;
}

bool isMarkedExplicit(Engine& dj, const QString& strFullPath) {
    return GetText(dj, strFullPath, kExplicitKey) == QLatin1String("Yes");
}

QString volumeLevelText(double level) { return toText(level == 0 ? -1.0 : level); }
