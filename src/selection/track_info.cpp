/*
 * Gathers what is stored about one song into the next-track fields of the shared state: the path
 * selects the settings section, and the name taken from it gives artist and title. Values missing
 * from the store get fallbacks, so nothing of the previous track remains in these fields.
 */
#include "selection/track_info.h"

#include "core/convert.h"
#include "core/engine.h"
#include "core/settings_keys.h"
#include "library/genres.h"
#include "library/track_identity.h"
#include "selection/choose_song.h"
#include "settings/settings_store.h"

void GetTrackInfo(Engine& dj, QString& strFilename) {
    if (strFilename.isEmpty()) strFilename = ChooseSong(dj);
    if (strFilename.isEmpty()) return;
    // Worked out before the first field is assigned, so a failure thrown here leaves the old
    // record whole.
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
        // Only the exact text "0" gets here: for an .mp3 it becomes "-600", while a stored "-350"
        // is kept.
        if (strFilename.endsWith(QLatin1String(".mpg")))
            sv.strNextVolume = QStringLiteral("0");
        else if (strFilename.endsWith(QLatin1String(".mp3")))
            sv.strNextVolume = QStringLiteral("-600");
        else
            sv.strNextVolume = QStringLiteral("-200");
    }
}
