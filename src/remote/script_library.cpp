/*
 * Finds songs for scripts by genre, search text, id or path, and describes each as a ScriptSong.
 * No index of ids is kept: looking one up walks the music locations and hashes paths until one
 * matches. That works only while a file's path is spelled the same way everywhere, as the
 * location's path, a slash and the file name.
 */
#include "remote/script_library.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>

#include "core/engine.h"
#include "core/failure.h"
#include "core/file_kinds.h"
#include "core/logging.h"
#include "library/dir_listing.h"
#include "library/genre_listing.h"
#include "library/genres.h"
#include "library/music_search.h"
#include "library/name_sort.h"
#include "library/track_identity.h"
#include "selection/request_queue.h"

namespace {

/// 48 bits: no two files of one library meet by chance, and a script can still show the id.
constexpr int kIdHexDigits = 12;

// The initializers follow the field order of ScriptSong. Id and video flag are derived from the
// path here, so they cannot disagree with it.
ScriptSong describe(const QString& path, const QString& name, const QString& genre) {
    return {songId(path), name, genre, path, isVideoPath(path)};
}

/// Calls `visit(folderRow, fileName)` for every file of a known kind in the music locations.
template <typename Visit>
void forEachLibraryFile(const Engine& dj, Visit visit) {
    for (const FolderRow& row : dj.sv.varMusicFolders) {
        // A freed row has no path; "/" alone would walk the root folder.
        if (row.path.isEmpty()) continue;
        for (const QString& name : listFileNames(row.path + u'/'))
            if (fileKind(name, LetterCase::Any) != FileKind::Other) visit(row, name);
    }
}

}  // namespace

// The text of the path is hashed, not the file: "/music/a.mp3" and "/music//a.mp3" get different
// ids, and a renamed file gets a new one.
QString songId(const QString& path) {
    return QString::fromLatin1(QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Sha256)
                                   .toHex()
                                   .left(kIdHexDigits));
}

bool isVideoPath(const QString& path) { return fileKind(path, LetterCase::Any) == FileKind::Video; }

QJsonObject songObject(const ScriptSong& song) {
    return {{QLatin1String("id"), song.id},
            {QLatin1String("name"), song.name},
            {QLatin1String("genre"), song.genre},
            {QLatin1String("path"), song.path},
            {QLatin1String("video"), song.video}};
}

QStringList scriptGenres(const Engine& dj) {
    QStringList names;
    for (const FolderRow& row : dj.sv.varGenreFolders)
        if (!row.path.isEmpty() && !row.name.isEmpty()) names.append(row.name);
    // Duplicates are compared with case: two rows named "Rock" leave one, while "Rock" and "ROCK"
    // both stay.
    names = sortedByUpperCase(names);
    names.removeDuplicates();
    return names;
}

std::optional<QList<ScriptSong>> genreSongs(Engine& dj, const QString& genre) {
    const QString folder = genre.isEmpty() ? QString() : ConvertToPath(dj, genre);
    if (folder.isEmpty()) return std::nullopt;
    QList<ScriptSong> songs;
    // A known genre whose folder is not there now gives an empty list, which a script can tell
    // from an unknown genre.
    if (!QFileInfo(folder).isDir()) return songs;
    for (const QString& shown : listGenreSongs(dj, folder))
        songs.append(describe(genreFile(folder, shown), shown, genre));
    return songs;
}

QList<ScriptSong> searchSongs(Engine& dj, const QString& text) {
    QList<ScriptSong> found;
    for (const SearchHit& hit :
         findMusic(dj, dj.sv.varMusicFolders, text, [](const QString&) { return true; }))
        found.append(describe(hit.path, hit.name, hit.genre));
    return found;
}

std::optional<ScriptSong> songById(Engine& dj, const QString& id) {
    std::optional<ScriptSong> song;
    // The walk cannot be stopped early; once a song is found, `!song` spares the remaining files
    // the hashing.
    forEachLibraryFile(dj, [&](const FolderRow& row, const QString& name) {
        const QString path = row.path + u'/' + name;
        if (!song && songId(path) == id) song = songAtPath(dj, path);
    });
    return song;
}

std::optional<ScriptSong> songAtPath(Engine& dj, const QString& path) {
    const QFileInfo file(path);
    if (!file.isFile() || fileKind(path, LetterCase::Any) == FileKind::Other) return std::nullopt;
    // Both sides are cleaned before they are compared, so a doubled or trailing slash does not
    // matter. A file in a subfolder does not match unless that folder is a location itself.
    const QString folder = QDir::cleanPath(file.absolutePath());
    for (const FolderRow& row : dj.sv.varMusicFolders) {
        if (row.path.isEmpty() || QDir::cleanPath(row.path) != folder) continue;
        std::optional<ScriptSong> song;
        // The path is put together from the row again, not taken from the caller: "/music//a.mp3"
        // in the location "/music" becomes "/music/a.mp3" and gets the id that songById() looks
        // for. If this step fails, `song` stays empty.
        attempt(lcLibrary, [&] {
            song = describe(row.path + u'/' + file.fileName(),
                            displayName(file.fileName(), LetterCase::Any), row.name);
        });
        // The first matching row decides the genre, even if a later row has the same folder.
        return song;
    }
    return std::nullopt;
}
