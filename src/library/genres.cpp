/*
 * Fills the genre box from the music locations and converts between genre names and folder paths.
 * PopulateGenres() clears the old state, has SortGenres() refill it and then selects an entry,
 * each step in its own attempt().
 */
#include "library/genres.h"

#include <algorithm>

#include "core/engine.h"
#include "core/failure.h"
#include "core/logging.h"
#include "library/music_locations.h"
#include "library/name_sort.h"

void ClearAllGenres(Engine& dj) {
    auto& sv = dj.sv;
    attempt(lcLibrary, [&] { dj.controls.cboGenres->Clear(); });
    // Resets the rows in place, so the table keeps its size.
    for (FolderRow& row : sv.varMusicFolders) row = FolderRow{};
    sv.arrGenreNames.fill(QString());
}

void SortGenres(Engine& dj) {
    auto& sv = dj.sv;
    SetValidFolders(dj);
    // One slot of the sort list stays free, as in the genre box's table; rows beyond it are
    // not offered.
    const size_t rows = std::min(sv.varMusicFolders.size(), sv.arrGenreNames.size() - 1);
    QStringList names;
    for (size_t i = 0; i < rows; ++i) {
        sv.arrGenreNames[i] = sv.varMusicFolders[i].name;
        if (!sv.arrGenreNames[i].isEmpty()) names.append(sv.arrGenreNames[i]);
    }
    ComboBox& box = *dj.controls.cboGenres;
    for (const QString& name : sortedByUpperCase(names)) box.AddItem(name);
    // Added after the sorted names, so it stays last.
    box.AddItem(QStringLiteral("Search..."));
}

void PopulateGenres(Engine& dj, const FolderTable& arrFolders) {
    attempt(lcLibrary, [&] { ClearAllGenres(dj); });
    attempt(lcLibrary, [&] { SortGenres(dj); });
    attempt(lcLibrary, [&] {
        // Callers may pass the very table that was just rebuilt, so the first name is read only
        // now.
        if (arrFolders.empty() || arrFolders.front().name.isEmpty()) return;
        ComboBox& box = *dj.controls.cboGenres;
        for (int i = 0; i < box.ListCount(); ++i) {
            if (box.List(i) == arrFolders.front().name) {
                box.setListIndex(i);
                return;
            }
        }
    });
}

QString GetGenreName(const QString&, const QString& strFullPath) {
    const qsizetype last = strFullPath.lastIndexOf(u'/');
    if (last < 0) return QString();
    // For "/music/Rock/a.mp3" last is 11 and before is 6, which gives the 4 characters from 7,
    // "Rock". With last at 0 the search is skipped, since Qt takes a start of -1 as the end of the
    // text.
    const qsizetype before = last > 0 ? strFullPath.lastIndexOf(u'/', last - 1) : -1;
    return strFullPath.mid(before + 1, last - before - 1);
}

QString ConvertToPath(Engine& dj, const QString& strName) {
    for (const FolderRow& row : dj.sv.varGenreFolders) {
        // Skipping rows without a path keeps an empty name from matching an unused row and giving
        // "/".
        if (!row.path.isEmpty() && row.name == strName) return row.path + u'/';
    }
    return QString();
}
