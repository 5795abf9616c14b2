#include "selection/request_queue.h"

#include <QFileInfo>
#include <array>

#include "core/convert.h"
#include "core/engine.h"
#include "core/failure.h"
#include "core/file_kinds.h"
#include "core/logging.h"
#include "core/settings_keys.h"
#include "library/dir_listing.h"
#include "library/genres.h"
#include "library/mix_file.h"
#include "library/popularity.h"
#include "library/track_identity.h"
#include "selection/track_info.h"
#include "settings/settings_store.h"

namespace {

// The song information that a queue entry carries, as stored when it is queued.
struct SnapshotField {
    const QString* key;
    QString PlaylistEntry::*field;
    /// The level is kept as stored; the marks are whole numbers.
    bool wholeNumber;
};
const std::array<SnapshotField, 8> kSnapshot = {{
    {&kSongStartKey, &PlaylistEntry::songStart, true},
    {&kSongEndKey, &PlaylistEntry::songEnd, true},
    {&kTeaseStartKey, &PlaylistEntry::teaseStart, true},
    {&kTeaseEndKey, &PlaylistEntry::teaseEnd, true},
    {&kRestartStartKey, &PlaylistEntry::restartStart, true},
    {&kRestartEndKey, &PlaylistEntry::restartEnd, true},
    {&kVolumeKey, &PlaylistEntry::volume, false},
    {&kTeasePointKey, &PlaylistEntry::teasePoint, true},
}};

// A stored position as a whole number; a value that is not one (or does not fit) counts as
// missing, so that one bad key cannot stop a request.
QString wholeNumberText(const QString& text) {
    QString result = QStringLiteral("0");
    attempt(lcSelection, [&] { result = toText(static_cast<int>(toInt16(zeroPrefixed(text)))); });
    return result;
}

// A list shows a name without its extension, and several types share one kind: the file is the
// path as rebuilt when it exists, else the folder's file of that name in another letter case,
// else the folder's first file of the same kind and track name. The path as built is kept when
// nothing matches.
QString existingFile(const QString& path, FileKind kind) {
    if (path.isEmpty() || QFileInfo::exists(path)) return path;
    const QString folder = GetTrackPath(QString(), path);
    if (folder.isEmpty()) return path;
    const QString name = path.mid(folder.size());
    const QStringList candidates = listFileNames(folder);
    for (const QString& candidate : candidates) {
        if (candidate.compare(name, Qt::CaseInsensitive) == 0) return folder + candidate;
    }
    const QString track = trackName(name);
    for (const QString& candidate : candidates) {
        if (fileKind(candidate, LetterCase::Any, ExtensionDot::Required) == kind &&
            trackName(candidate) == track)
            return folder + candidate;
    }
    return path;
}

void refuseFullQueue(Engine& dj) {
    dj.platform.messageBox->ask(
        QStringLiteral("The playlist is full (%1 songs). Please remove some songs before you "
                       "add more.")
            .arg(PlaylistQueue::kCapacity),
        QLatin1String(kPlaylistFullTitle), MessageBoxService::kOkOnly,
        MessageBoxService::kExclamation);
}

void fillEntry(Engine& dj, const QString& genre, const QString& name, const QString& path,
               const QString& requester = QString()) {
    PlaylistEntry entry{.requester = requester, .genre = genre, .name = name, .path = path};
    for (const SnapshotField& column : kSnapshot) {
        const QString stored = GetText(dj, path, *column.key);
        entry.*column.field = column.wholeNumber ? wholeNumberText(stored) : stored;
    }
    if (dj.sv.arrPlaylist.append(std::move(entry))) dj.controls.lstPlayList->AddItem(name);
}

void rebuildPlaylistBox(Engine& dj) {
    ListBox& box = *dj.controls.lstPlayList;
    box.Clear();
    for (const PlaylistEntry& entry : dj.sv.arrPlaylist) box.AddItem(entry.name);
}

// The folder of a pick-list row for the genre box's text.
QString pickFolder(Engine& dj, const QString& genre, int row) {
    const auto& sv = dj.sv;
    if (genre == QLatin1String("Search...")) {
        const auto result = static_cast<size_t>(row) + 1;
        return result < sv.arrSearchPaths.size() ? sv.arrSearchPaths[result] : QString();
    }
    if (genre.startsWith(QLatin1String("CD Drive"))) {
        for (const CdDriveRow& drive : sv.arrCDDrives) {
            if (drive.name == genre) return drive.rootPath;
        }
        return QString();
    }
    return ConvertToPath(dj, genre);
}

}  // namespace

void countHandPick(Engine& dj, const QString& path) {
    attempt(lcSelection, [&] {
        dj.store.WriteSetting(kMostPickedSection, path, toText(handPicks(dj, path) + 1));
    });
}

QString genreFile(const QString& folder, const QString& shown) {
    const FileKind kind = shownKind(shown, LetterCase::Any);
    return existingFile(folder + withoutPrefix(shown, kind) + dottedExtension(kind), kind);
}

bool playlistIsFull(const Engine& dj) { return dj.sv.arrPlaylist.isFull(); }

bool AddRequest(Engine& dj, const QString& strTrackName, const QString& strGenreName,
                const QString& strFullPath, const QString& strRequester) {
    if (playlistIsFull(dj)) {
        refuseFullQueue(dj);
        return false;
    }
    const QString folder = ConvertToPath(dj, strGenreName);
    QString name = strTrackName;
    QString path = strFullPath;
    if (!folder.isEmpty()) {
        const FileKind kind = shownKind(name, LetterCase::Exact);
        name = withoutPrefix(name, kind);
        if (kind == FileKind::Mix) {
            LoadMix(dj, existingFile(folder + name + dottedExtension(kind), kind), strRequester);
            return true;
        }
        // A caller that knows the file gives its path: the name alone cannot tell its type.
        if (path.isEmpty()) path = existingFile(folder + name + dottedExtension(kind), kind);
    }
    fillEntry(dj, strGenreName, name, path, strRequester);
    return true;
}

void lstPickList_DblClick(Engine& dj) {
    auto& sv = dj.sv;
    ListBox& pickList = *dj.controls.lstPickList;
    const bool autoStart = sv.strAutoStart == QLatin1String("AutoStart");
    if (autoStart)
        sv.strAutoStart.clear();
    else if (pickList.ListIndex() < 0)
        return;
    if (playlistIsFull(dj)) {
        refuseFullQueue(dj);
        return;
    }

    QString name, genre, folder, commandLinePath;
    if (autoStart) {
        QString path = sv.strCommandLine;
        path.remove(u'"');
        // Song information is kept by full path, so a path relative to the working folder is
        // made whole.
        if (!path.isEmpty()) path = QFileInfo(path).absoluteFilePath();
        folder = GetTrackPath(QString(), path);
        name = GetTrackName(QString(), path);
        genre = GetGenreName(QString(), path);
        const FileKind kind = fileKind(path, LetterCase::Any);
        name = displayPrefix(kind) + name;
        if (kind != FileKind::Mix) GetTrackInfo(dj, path);
        commandLinePath = path;
    } else {
        const int row = pickList.ListIndex();
        // A scrolling row shows part of its text; the full text is kept aside.
        name = sv.blnScrollPickItem && row == sv.intScrollIndex ? sv.strScrollText
                                                                : pickList.List(row);
        genre = dj.controls.cboGenres->Text();
        folder = pickFolder(dj, genre, row);
    }

    const FileKind kind = shownKind(name, LetterCase::Any);
    name = withoutPrefix(name, kind);
    if (kind == FileKind::Mix) {
        LoadMix(dj, existingFile(folder + name + dottedExtension(kind), kind));
        // A mix named on the command line starts with its first entry.
        if (autoStart && sv.intPlaylistCount() > 0) {
            QString head = sv.arrPlaylist.pathAt(0);
            GetTrackInfo(dj, head);
        }
    } else {
        const bool cdTrack = kind == FileKind::Audio && genre.startsWith(QLatin1String("CD Drive"));
        const QString extension =
            cdTrack ? QChar(u'.') + QString(kCdTrackExtension) : dottedExtension(kind);
        const QString path =
            autoStart ? commandLinePath : existingFile(folder + name + extension, kind);
        countHandPick(dj, path);
        fillEntry(dj, genre, name, path);
        pickList.setVisible(true);
        dj.controls.cboGenres->setVisible(true);
    }
    RefreshPlaylist(dj);
}

void RefreshPlaylist(Engine& dj) {
    QString text;
    for (const PlaylistEntry& entry : dj.sv.arrPlaylist) {
        text += entry.requester.isEmpty()
                    ? entry.name
                    : QStringLiteral("%1 (for %2)").arg(entry.name, entry.requester);
        text += u'\r';
    }
    dj.movies.swfController->SetVariable(QStringLiteral("upcomingMusicVar"), text);
}

void SwitchSong(Engine& dj, int intStart, int intEnd) {
    auto& sv = dj.sv;
    const int count = sv.intPlaylistCount();
    if (intStart < 0 || intStart >= count || intEnd < 0 || intEnd >= count) return;
    // The head is the prepared next track: whichever entry becomes the head is prepared.
    if (intEnd == 0 || (intStart == 0 && intEnd > 0)) {
        QString path = sv.arrPlaylist.pathAt(intEnd == 0 ? intStart : 1);
        GetTrackInfo(dj, path);
    }
    if (intStart <= intEnd && intStart == count - 1) return;
    sv.arrPlaylist.move(intStart, intEnd);
    rebuildPlaylistBox(dj);
}

void removeEntry(Engine& dj, int index) {
    auto& sv = dj.sv;
    ListBox& box = *dj.controls.lstPlayList;
    if (index < 0 || (index >= sv.intPlaylistCount() && index >= box.ListCount())) return;
    sv.arrPlaylist.removeAt(index);
    if (index < box.ListCount()) box.RemoveItem(index);
    QString head = sv.arrPlaylist.pathAt(0);
    GetTrackInfo(dj, head);
}

void removeSelectedEntries(Engine& dj) {
    ListBox& box = *dj.controls.lstPlayList;
    if (box.ListIndex() < 0) return;
    int firstRemoved = -1;
    for (int row = 0; row < box.ListCount();) {
        if (!box.Selected(row)) {
            ++row;
            continue;
        }
        removeEntry(dj, row);
        if (firstRemoved < 0) firstRemoved = row;
    }
    if (firstRemoved >= 0 && firstRemoved < box.ListCount()) {
        box.setListIndex(firstRemoved);
        box.setSelected(firstRemoved, true);
    }
    RefreshPlaylist(dj);
}

void removeHead(Engine& dj) {
    auto& sv = dj.sv;
    QString following = sv.arrPlaylist.pathAt(1);
    GetTrackInfo(dj, following);
    if (sv.intPlaylistCount() <= 0) return;
    sv.arrPlaylist.removeAt(0);
    ListBox& box = *dj.controls.lstPlayList;
    if (box.ListCount() > 0) box.RemoveItem(0);
}

void savePlaylistAsMix(Engine& dj, const QString& name) {
    attempt([&] { SaveMix(dj, name); },
            [&](const Failure& failure) {
                dj.platform.messageBox->ask(
                    failure.description().isEmpty() ? describeFailure(failure.number())
                                                    : failure.description(),
                    QStringLiteral("Save Playlist"), MessageBoxService::kOkOnly,
                    MessageBoxService::kExclamation);
            });
}
