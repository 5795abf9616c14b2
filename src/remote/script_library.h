#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class Engine;

/// A song, video or mix of the music locations as a script sees it.
struct ScriptSong {
    QString id;
    /// The name the controller's lists show, with its "(video) - " or "(mix) - " prefix.
    QString name;
    QString genre;
    QString path;
    bool video = false;
};

/// The id of the file at `path`: a short hash of the path, so that a file keeps its id from one
/// call and one run to the next.
QString songId(const QString& path);
/// Whether the show plays the file at `path` as a video.
bool isVideoPath(const QString& path);
/// A song as the socket sends it: {"id", "name", "genre", "path", "video"}.
QJsonObject songObject(const ScriptSong& song);

/// The genres of the music locations in the genre box's order, each once.
QStringList scriptGenres(const Engine& dj);
/// The rows the genre browser lists for `genre`, with their files; none when no music location
/// has that genre.
std::optional<QList<ScriptSong>> genreSongs(Engine& dj, const QString& genre);
/// The files of the music locations whose names hold `text`, compared and sorted as the
/// controller's search does (without its age box and its all-folders tick, which belong to the
/// controller window).
QList<ScriptSong> searchSongs(Engine& dj, const QString& text);
/// The file of the music locations with the id `id`, if there is one.
std::optional<ScriptSong> songById(Engine& dj, const QString& id);
/// The file at `path` when it is a song, video or mix right inside a music location.
std::optional<ScriptSong> songAtPath(Engine& dj, const QString& path);
