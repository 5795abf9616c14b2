#include "library/genre_listing.h"

#include "core/engine.h"
#include "library/dir_listing.h"
#include "library/name_sort.h"
#include "library/track_identity.h"
#include "settings/settings_store.h"

QStringList listGenreSongs(Engine& dj, const QString& folder) {
    QStringList rows;
    for (const QString& name : listFileNames(folder, false)) {
        if (rows.size() >= kMaxGenreListing) break;
        if (name.size() < 4) continue;
        const QString type = name.right(3).toLower();
        if (type != QLatin1String("mp3") && type != QLatin1String("mpg") &&
            type != QLatin1String("pla") && type != QLatin1String("cda"))
            continue;
        if (dj.sv.blnFilterExplicit &&
            dj.store.ReadSetting(songInfoSection(folder + name), QStringLiteral("Explicit")) ==
                QLatin1String("Yes"))
            continue;
        const QString trackName = name.left(name.size() - 4);
        if (type == QLatin1String("mpg"))
            rows.append(QStringLiteral("(video) - ") + trackName);
        else if (type == QLatin1String("pla"))
            rows.append(QStringLiteral("(mix) - ") + trackName);
        else
            rows.append(trackName);
    }
    return sortedByUpperCase(rows);
}
