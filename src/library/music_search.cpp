/*
 * Searches music folders by file name and shows the matches. findMusic does the matching,
 * filtering and sorting without touching the widgets, while SearchMusic chooses the folder table,
 * hands in the age test as `keep` and publishes the hits to the pick list and the two search
 * arrays. Those arrays start at slot 1, one ahead of the pick list's lines.
 */
#include "library/music_search.h"

#include <QFileInfo>
#include <algorithm>

#include "core/engine.h"
#include "core/failure.h"
#include "core/file_kinds.h"
#include "core/logging.h"
#include "library/dir_listing.h"
#include "library/name_sort.h"
#include "library/popularity.h"
#include "library/track_identity.h"

namespace {

QString withoutPunctuation(QString text) {
    text.remove(u'\'');
    text.remove(u'.');
    text.remove(u'-');
    return text;
}

}  // namespace

// Applied to both the typed text and the file names, so "dont" finds "Don't" and "ab" finds "A-B".
// Spaces stay significant.
QString searchNeedle(const QString& text) { return withoutPunctuation(text).toUpper(); }

std::vector<SearchHit> findMusic(Engine& dj, const FolderTable& folders, const QString& text,
                                 const std::function<bool(const QString& path)>& keep) {
    const QString needle = searchNeedle(text);
    std::vector<SearchHit> found;
    QStringList names;
    for (const FolderRow& row : folders) {
        // The limit counts hits in folder order, before sorting, so a full result holds the first
        // 2000 found and not the first 2000 by name.
        if (found.size() >= size_t(kMaxSearchResults)) break;
        // A freed row has no path; "/" alone would search the root folder.
        if (row.path.isEmpty()) continue;
        const QString folder = row.path + u'/';
        if (!QFileInfo(folder).isDir()) continue;
        for (const QString& name : listFileNames(folder)) {
            if (found.size() >= size_t(kMaxSearchResults)) break;
            // Each file has its own attempt: a failure, such as GetAgeCriteria throwing for a file
            // that has just vanished, loses that file and not the search.
            attempt(lcLibrary, [&] {
                if (fileKind(name, LetterCase::Any) == FileKind::Other) return;
                // The name still has its extension, and an empty needle is contained in every
                // name, so empty text matches all.
                if (!searchNeedle(name).contains(needle)) return;
                const QString path = folder + name;
                if (!keep(path)) return;
                if (dj.sv.blnFilterExplicit && isMarkedExplicit(dj, path)) return;
                found.push_back({displayName(name), folder, row.name, path});
                // `names` grows in step with `found`, so an index from upperCaseOrder fits both.
                names.append(found.back().name);
            });
        }
    }
    std::vector<SearchHit> sorted;
    sorted.reserve(found.size());
    // Moving out of `found` works because each index occurs exactly once in the order.
    for (const int i : upperCaseOrder(names)) sorted.push_back(std::move(found[size_t(i)]));
    return sorted;
}

void SearchMusic(Engine& dj) {
    auto& sv = dj.sv;
    Controls& c = dj.controls;
    const FolderTable& folders =
        c.chkAllFolders->Value() ? sv.varAvailableFolders : sv.varMusicFolders;
    c.lstPickList->Clear();
    // The search fields give way to the results once there is a folder to search.
    if (std::any_of(folders.begin(), folders.end(), [](const FolderRow& row) {
            return !row.path.isEmpty() && QFileInfo(row.path + u'/').isDir();
        })) {
        c.txtSearchMusic->setVisible(false);
        c.cboAge->setVisible(false);
        c.chkAllFolders->setVisible(false);
        c.lstPickList->setVisible(true);
    }
    const std::vector<SearchHit> hits =
        findMusic(dj, folders, c.txtSearchMusic->Text(),
                  [&dj](const QString& path) { return GetAgeCriteria(dj, path); });

    // Clears the previous search first, so a shorter result leaves no old entries behind it.
    sv.arrSearchNames.fill(QString());
    sv.arrSearchPaths.fill(QString());
    for (size_t i = 0; i < hits.size(); ++i) {
        sv.arrSearchNames[i + 1] = hits[i].name;
        sv.arrSearchPaths[i + 1] = hits[i].folder;
        c.lstPickList->AddItem(sv.arrSearchNames[i + 1]);
    }
}
