#include "library/track_identity.h"

#include "core/convert.h"
#include "core/engine.h"
#include "core/failure.h"
#include "core/logging.h"
#include "core/settings_keys.h"
#include "library/genres.h"
#include "settings/settings_store.h"

namespace {

const QString kSeparator = QStringLiteral(" - ");

}  // namespace

QString songInfoSection(const QString& strFullPath) { return kSongInfoSectionPrefix + strFullPath; }

QString GetTrackName(const QString&, const QString& strFullPath, bool) {
    return trackName(strFullPath);
}

QString GetArtistName(const QString& strSong) {
    const qsizetype at = strSong.indexOf(kSeparator);
    return at < 0 ? QStringLiteral("Unspecified") : strSong.left(at);
}

QString GetTitle(const QString& strSong) {
    const qsizetype at = strSong.indexOf(kSeparator);
    return at < 0 ? strSong : strSong.mid(at + kSeparator.size());
}

QString GetTrackPath(const QString&, const QString& strFullPath) {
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

void GetTrackInfo(Engine& dj, QString& strFilename) {
    if (strFilename.isEmpty()) strFilename = dj.procedures.ChooseSong();
    if (strFilename.isEmpty()) return;
    const QString trackName = GetTrackName(QString(), strFilename);

    auto& sv = dj.sv;
    const QString section = songInfoSection(strFilename);
    auto read = [&](const QString& key, const QString& fallback) {
        return dj.store.ReadSetting(section, key, fallback);
    };
    sv.strNextTrackPath = strFilename;
    sv.strNextSongStart = read(kSongStartKey, QStringLiteral("0"));
    sv.strNextSongEnd = read(kSongEndKey, QString());
    sv.strNextArtist = GetArtistName(trackName);
    sv.strNextTitle = GetTitle(trackName);
    sv.strNextVolume = read(kVolumeKey, toText(sv.intDefaultVolume));
    sv.strNextExplicit = read(kExplicitKey, QStringLiteral("No"));
    sv.strNextGenre = GetGenreName(QString(), strFilename);
    sv.strNextBPM = read(kBPMKey, QStringLiteral("NULL"));

    // The stored "0" of the first MP3 and MPG songs stood for these levels; every other type,
    // WAV and the later ones alike, takes the general default.
    if (sv.strNextVolume == QLatin1String("0")) {
        if (strFilename.endsWith(QLatin1String(".mpg")))
            sv.strNextVolume = QStringLiteral("0");
        else if (strFilename.endsWith(QLatin1String(".mp3")))
            sv.strNextVolume = QStringLiteral("-600");
        else
            sv.strNextVolume = QStringLiteral("-200");
    }
}

QString volumeLevelText(double level) { return toText(level == 0 ? -1.0 : level); }
