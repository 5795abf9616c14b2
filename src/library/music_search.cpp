#include "library/music_search.h"

#include <QFileInfo>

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

QString searchNeedle(const QString& text) { return withoutPunctuation(text).toUpper(); }

void SearchMusic(Engine& dj) {
    auto& sv = dj.sv;
    Controls& c = dj.controls;
    const FolderTable folders =
        c.chkAllFolders->Value() ? sv.varAvailableFolders : sv.varMusicFolders;
    c.lstPickList->Clear();

    QStringList names;
    QStringList paths;
    for (const FolderRow& row : folders) {
        if (names.size() >= kMaxSearchResults) break;
        // A freed row has no path; "/" alone would search the root folder.
        if (row.path.isEmpty()) continue;
        const QString folder = row.path + u'/';
        if (!QFileInfo(folder).isDir()) continue;
        c.txtSearchMusic->setVisible(false);
        c.cboAge->setVisible(false);
        c.chkAllFolders->setVisible(false);
        c.lstPickList->setVisible(true);
        const QString needle = searchNeedle(c.txtSearchMusic->Text());
        for (const QString& name : listFileNames(folder)) {
            if (names.size() >= kMaxSearchResults) break;
            attempt(lcLibrary, [&] {
                if (fileKind(name, LetterCase::Any) == FileKind::Other) return;
                if (!withoutPunctuation(name).toUpper().contains(needle)) return;
                const QString path = folder + name;
                if (!GetAgeCriteria(dj, path)) return;
                if (sv.blnFilterExplicit && isMarkedExplicit(dj, path)) return;
                const QString shown = displayName(name);
                names.append(shown);
                paths.append(folder);
            });
        }
    }

    sv.arrSearchNames.fill(QString());
    sv.arrSearchPaths.fill(QString());
    const std::vector<int> order = upperCaseOrder(names);
    for (size_t i = 0; i < order.size(); ++i) {
        sv.arrSearchNames[i + 1] = names[order[i]];
        sv.arrSearchPaths[i + 1] = paths[order[i]];
        c.lstPickList->AddItem(sv.arrSearchNames[i + 1]);
    }
}
