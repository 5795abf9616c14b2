/*
 * Lists the songs of the music folders for guests and gives each one an id. candidates() gathers
 * matching names from a per-folder index, firstShown() sorts, filters and cuts them to the limit,
 * and describe() builds each song and remembers it in m_known. find() looks only there, so an id
 * is of use only after describe() has made it.
 */
#include "guest/guest_library.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QMessageAuthenticationCode>
#include <algorithm>

#include "core/engine.h"
#include "core/failure.h"
#include "core/file_kinds.h"
#include "core/logging.h"
#include "library/dir_listing.h"
#include "library/music_locations.h"
#include "library/music_search.h"
#include "library/track_identity.h"

const std::vector<GuestLibrary::FolderSong>& GuestLibrary::folderSongs(const QString& folder) {
    // The folder's modification time stands for its list of names: adding, removing or renaming a
    // file normally changes it and leads to a new reading. A missing folder has no valid time, so
    // it is never answered from the index.
    const QDateTime modified = QFileInfo(folder).lastModified();
    FolderIndex& index = m_folders[folder];
    if (index.modified.isValid() && index.modified == modified) return index.songs;
    index.modified = modified;
    index.songs.clear();
    for (const QString& name : listFileNames(folder)) {
        const FileKind kind = fileKind(name, LetterCase::Any, ExtensionDot::Required);
        if (kind != FileKind::Audio && kind != FileKind::Video) continue;
        // The extension is no part of what a guest searches ("3" would find every mp3).
        index.songs.push_back(
            {name, name.toUpper(), searchNeedle(name.left(name.lastIndexOf(u'.')))});
    }
    return index.songs;
}

// Every song or video of the ticked music locations in a folder that passes `keepFolder`
// whose search form passes `keepName`.
template <typename KeepFolder, typename KeepName>
std::vector<GuestLibrary::Candidate> GuestLibrary::candidates(const Engine& dj,
                                                              KeepFolder keepFolder,
                                                              KeepName keepName) {
    // Each candidate points into a song vector of m_folders, so it must be used up before its
    // folder is indexed again.
    std::vector<Candidate> found;
    for (const FolderRow& row : dj.sv.varMusicFolders) {
        // The folder test comes first, so folders of other genres are not read from disk.
        if (row.path.isEmpty() || !keepFolder(row.name)) continue;
        const QString folder = row.path + u'/';
        for (const FolderSong& song : folderSongs(folder))
            if (keepName(song.needle)) found.push_back({&song, folder, row.name});
    }
    return found;
}

GuestLibrary::GuestLibrary(QByteArray key) : m_key(std::move(key)) {}

QStringList GuestLibrary::genres(const Engine& dj) const {
    // The program's own mix folder holds mixes, which guests do not request.
    const QString mixes = QDir::cleanPath(mixFolderPath(dj));
    QStringList names;
    for (const FolderRow& row : dj.sv.varMusicFolders)
        if (!row.path.isEmpty() && !row.name.isEmpty() && QDir::cleanPath(row.path) != mixes)
            names.append(row.name);
    names.sort(Qt::CaseInsensitive);
    // Folders that share a name form one genre, and genreSongs() collects from all of them. Names
    // that differ only in case stay separate, here and in that lookup.
    names.removeDuplicates();
    return names;
}

QList<GuestSong> GuestLibrary::genreSongs(Engine& dj, const QString& genre, int limit) {
    return firstShown(dj,
                      candidates(
                          dj, [&](const QString& rowGenre) { return rowGenre == genre; },
                          [](const QString&) { return true; }),
                      limit);
}

QList<GuestSong> GuestLibrary::search(Engine& dj, const QString& text, int limit) {
    // Guests type words, not a run of the name: each word is compared as the controller's
    // search compares its text, in any order.
    const QStringList words = searchNeedle(text).split(u' ', Qt::SkipEmptyParts);
    // A word may match inside a longer one. The list of words can be empty, and then every song
    // matches.
    const auto holdsEveryWord = [&](const QString& haystack) {
        return std::all_of(words.begin(), words.end(),
                           [&](const QString& word) { return haystack.contains(word); });
    };
    return firstShown(dj,
                      candidates(
                          dj, [](const QString&) { return true; }, holdsEveryWord),
                      limit);
}

QList<GuestSong> GuestLibrary::firstShown(Engine& dj, std::vector<Candidate> found, int limit) {
    // Sorted before the cut, so the limit keeps the first names across all folders, not the first
    // folder's songs.
    std::sort(found.begin(), found.end(), [](const Candidate& a, const Candidate& b) {
        return a.song->sortKey < b.song->sortKey;
    });
    QList<GuestSong> songs;
    for (const Candidate& candidate : found) {
        // The limit counts the songs kept, not those looked at: with a limit of 100 and 5 hidden
        // songs among the first 105, the list still holds 100.
        if (songs.size() >= limit) break;
        const QString path = candidate.folder + candidate.song->name;
        // The explicit filter hides marked songs from guests as it does from the pick list.
        if (dj.sv.blnFilterExplicit && isMarkedExplicit(dj, path)) continue;
        songs.append(describe(path, candidate.genre));
    }
    return songs;
}

std::optional<GuestSong> GuestLibrary::find(const QString& id) const {
    const auto known = m_known.constFind(id);
    if (known == m_known.constEnd()) return std::nullopt;
    return *known;
}

GuestSong GuestLibrary::describe(const QString& path, const QString& genre) {
    GuestSong song;
    // A keyed hash of the path, cut to 16 hex digits (64 bits). The same path and key give the
    // same id each time, so an id a page already holds stays valid; the same file under another
    // spelling of its path gets another id.
    song.id = QString::fromLatin1(
        QMessageAuthenticationCode::hash(path.toUtf8(), m_key, QCryptographicHash::Sha256)
            .toHex()
            .left(16));
    song.path = path;
    song.genre = genre;
    song.video = fileKind(path, LetterCase::Any, ExtensionDot::Required) == FileKind::Video;
    // If the name cannot be taken apart, the song is still returned and remembered, with whatever
    // was not set left empty.
    attempt(lcLibrary, [&] {
        const QString name = trackName(path);
        song.artist = GetArtistName(name);
        song.title = GetTitle(name);
    });
    // Replaces an earlier entry with the same id, so find() returns the genre given in the latest
    // call.
    m_known.insert(song.id, song);
    return song;
}
