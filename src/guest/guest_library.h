#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class Engine;

/// A song as a guest sees it: named by an opaque id, never by its path.
struct GuestSong {
    QString id;
    QString artist;
    QString title;
    QString genre;
    bool video = false;
    /// Kept on the program's side only.
    QString path;
};

/// What guests may browse: the songs and videos of the music locations the host ticked. Ids are
/// keyed hashes of the path, so the same song keeps its id for the whole party and an id tells
/// nothing about the disk.
class GuestLibrary {
public:
    explicit GuestLibrary(QByteArray key);

    /// The genres of the music locations, sorted, each once.
    QStringList genres(const Engine& dj) const;
    /// The songs of `genre`, sorted by name, at most `limit`.
    QList<GuestSong> genreSongs(Engine& dj, const QString& genre, int limit);
    /// The songs whose names hold every word of `text` (each compared as the controller's
    /// search compares), sorted by name, at most `limit`.
    QList<GuestSong> search(Engine& dj, const QString& text, int limit);
    /// A song listed before, or the one playing now or queued; none for an id never handed out.
    std::optional<GuestSong> find(const QString& id) const;
    /// The guest's view of the song at `path` (and the id remembered).
    GuestSong describe(const QString& path, const QString& genre);

private:
    /// A folder's songs, prepared for searching; read again when the folder changes.
    struct FolderSong {
        QString name;
        QString sortKey;
        /// The name less its extension, in the controller search's form.
        QString needle;
    };
    struct FolderIndex {
        QDateTime modified;
        std::vector<FolderSong> songs;
    };
    const std::vector<FolderSong>& folderSongs(const QString& folder);

    struct Candidate {
        /// Into the folder's index, which stays put for the length of one listing.
        const FolderSong* song;
        QString folder;
        QString genre;
    };
    /// The first `limit` of `found` by name that the explicit filter lets through.
    QList<GuestSong> firstShown(Engine& dj, std::vector<Candidate> found, int limit);

    /// The songs that pass: a template so that both listings share one walk.
    template <typename KeepFolder, typename KeepName>
    std::vector<Candidate> candidates(const Engine& dj, KeepFolder keepFolder, KeepName keepName);

    QByteArray m_key;
    QHash<QString, GuestSong> m_known;
    QHash<QString, FolderIndex> m_folders;
};
