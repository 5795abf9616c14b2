/*
 * Builds the pick-list rows of one genre folder by filtering its files, turning names into display
 * names and sorting them.
 */
#include "library/genre_listing.h"

#include "core/engine.h"
#include "core/failure.h"
#include "core/file_kinds.h"
#include "core/logging.h"
#include "library/dir_listing.h"
#include "library/name_sort.h"
#include "library/track_identity.h"

QStringList listGenreSongs(Engine& dj, const QString& folder) {
    QStringList rows;
    for (const QString& name : listFileNames(folder, false)) {
        // Counts accepted rows in listing order, before the sort, so a larger folder shows the
        // first 3000 found, not the first 3000 by name.
        if (rows.size() >= kMaxGenreListing) break;
        if (fileKind(name, LetterCase::Any) == FileKind::Other &&
            !endsWithExtension(name, kCdTrackExtension, LetterCase::Any))
            continue;
        if (dj.sv.blnFilterExplicit && isMarkedExplicit(dj, folder + name)) continue;
        attempt(lcLibrary, [&] { rows.append(displayName(name, LetterCase::Any)); });
    }
    return sortedByUpperCase(rows);
}
