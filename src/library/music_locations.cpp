/*
 * Keeps three views of the user's folders in step: the store sections of used and discovered
 * folders, the folder tables in the shared variables, and the ticked list on the console. Changes
 * go to the store first, and SetMusicFolders then rebuilds the tables and the list from it;
 * RemoveMusicLocation instead edits store and list in place. Line k of the list stands for slot k
 * of arrLocationPaths, and every lookup from a list line to a path depends on that.
 */
#include "library/music_locations.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

#include "core/engine.h"
#include "core/failure.h"
#include "core/logging.h"
#include "core/settings_keys.h"
#include "settings/settings_store.h"

namespace {

// `next` moves on only for a folder that exists, so valid rows close up at the front and the spare
// rows stay empty at the end. With three keys whose second folder is gone, rows 0 and 1 are filled
// and row 2 is empty.
FolderTable validRows(const SettingList& keys) {
    FolderTable table(static_cast<size_t>(keys.size()));
    size_t next = 0;
    for (const SettingRow& row : keys) {
        if (QFileInfo(row.first).isDir()) table[next++] = FolderRow{row.first, row.second};
    }
    return table;
}

}  // namespace

QString mixFolderPath(const Engine& dj) { return dj.dataFile(kMixesFolderName); }

void writeMixFolderKey(Engine& dj) {
    dj.store.WriteSetting(kFoldersSection, mixFolderPath(dj), kMixesFolderName);
}

void SetValidFolders(Engine& dj) {
    attempt(lcLibrary, [&] {
        // Written before the sections are read, so that the mix folder is among the keys of
        // varMusicFolders.
        writeMixFolderKey(dj);
        dj.sv.varMusicFolders = validRows(dj.store.ListSettings(kFoldersSection));
        dj.sv.varAvailableFolders = validRows(dj.store.ListSettings(kAvailableFoldersSection));
    });
}

void LoadMusicFolders(Engine& dj) {
    SetValidFolders(dj);
    dj.sv.varGenreFolders = dj.sv.varMusicFolders;
}

QString shortenLocationPath(const QString& path) {
    if (path.size() < 52) return path;
    // The result has 15 + 3 + 24 = 42 characters; a path of 60 loses the 21 in its middle.
    return path.left(15) + QStringLiteral("...") + path.right(24);
}

void SetMusicFolders(Engine& dj) {
    auto& sv = dj.sv;
    FolderTable inUse;
    attempt(lcLibrary, [&] {
        SetValidFolders(dj);
        inUse = sv.varMusicFolders;
    });
    ListBox& list = *dj.controls.lstMusicLocations;
    attempt(lcLibrary, [&] {
        list.Clear();
        sv.arrLocationPaths.fill(QString());
        // The path table has a fixed size, so folders beyond its last slot are not listed.
        const size_t rows = std::min(sv.varAvailableFolders.size(), sv.arrLocationPaths.size());
        for (size_t i = 0; i < rows; ++i) {
            // Slot i and list line i stay the same folder although empty rows add no line, because
            // validRows puts empty rows last.
            sv.arrLocationPaths[i] = sv.varAvailableFolders[i].path;
            if (!sv.arrLocationPaths[i].isEmpty())
                list.AddItem(shortenLocationPath(sv.arrLocationPaths[i]));
        }
    });
    attempt(lcLibrary, [&] {
        for (int k = 0; k < list.ListCount(); ++k) {
            const QString& path = sv.arrLocationPaths[static_cast<size_t>(k)];
            // Paths are compared as exact text, so both sections must spell a folder alike for its
            // tick to appear.
            const bool used =
                std::any_of(inUse.begin(), inUse.end(),
                            [&path](const FolderRow& row) { return row.path == path; });
            if (used) list.setChecked(k, true);
        }
    });
}

ScanOutcome BrowseMusicLocation(Engine& dj, const ScanProgress& progress) {
    attempt(lcLibrary, [&] { writeMixFolderKey(dj); });
    QString folder = dj.platform.folderBrowser->browse(QLatin1String(kBrowseTitle));
    // Keeps only the text before the first NUL character, if the browser's answer holds one.
    const qsizetype end = folder.indexOf(QChar(0));
    if (end >= 0) folder.truncate(end);
    if (folder.isEmpty()) return {};
    const ScanOutcome outcome = Search(dj, folder, progress);
    SetMusicFolders(dj);
    return outcome;
}

bool hasMusicLocation(Engine& dj) {
    const QString mixFolder = mixFolderPath(dj);
    // Asks the store and not varMusicFolders, so a location whose folder is missing at the moment
    // still counts.
    const SettingList folders = dj.store.ListSettings(kFoldersSection);
    return std::any_of(folders.begin(), folders.end(),
                       [&mixFolder](const SettingRow& row) { return row.first != mixFolder; });
}

void OfferMusicFolder(Engine& dj, const QString& folder, const ScanProgress& progress) {
    Search(dj, folder, progress);
    SetMusicFolders(dj);
    ListBox& list = *dj.controls.lstMusicLocations;
    // Cleaning drops a trailing "/", so the path compares equal to a listed one.
    const QString root = QDir::cleanPath(folder);
    // The separator keeps siblings out: for "/data/music", "/data/music/rock" matches but
    // "/data/music2" does not.
    const QString below = root + u'/';
    for (int k = 0; k < list.ListCount(); ++k) {
        const QString& path = dj.sv.arrLocationPaths[static_cast<size_t>(k)];
        if (path == root || path.startsWith(below)) list.setChecked(k, true);
    }
}

void RemoveMusicLocation(Engine& dj) {
    auto& sv = dj.sv;
    ListBox& list = *dj.controls.lstMusicLocations;
    const int k = list.ListIndex();
    // Without a valid line in both the list and the path table, nothing is deleted.
    if (k < 0 || k >= list.ListCount() || k >= static_cast<int>(sv.arrLocationPaths.size())) return;
    const QString path = sv.arrLocationPaths[static_cast<size_t>(k)];
    // A key that is already gone is no reason to keep the entry.
    if (list.Checked(k)) attempt(lcLibrary, [&] { dj.store.RemoveSetting(kFoldersSection, path); });
    attempt(lcLibrary, [&] { dj.store.RemoveSetting(kAvailableFoldersSection, path); });
    list.RemoveItem(k);
    std::shift_left(sv.arrLocationPaths.begin() + k, sv.arrLocationPaths.end(), 1);
    sv.arrLocationPaths.back().clear();
}
