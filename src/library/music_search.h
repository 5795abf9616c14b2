#pragma once

#include <QString>
#include <functional>
#include <vector>

#include "core/shared_variables.h"

class Engine;

/// The most results a search lists (slots 1 to 2000 of arrSearchNames).
inline constexpr int kMaxSearchResults = 2000;

/// Lists in the pick list every song, video and mix of the music folders (all discovered
/// folders when "Include All Music Folders" is ticked) whose name holds the search text and
/// whose date passes the age box, sorted by display name; result j + 1 of arrSearchNames and
/// arrSearchPaths is pick-list line j.
void SearchMusic(Engine& dj);

/// One file a search found.
struct SearchHit {
    /// The name the lists show, with its "(video) - " or "(mix) - " prefix.
    QString name;
    /// Its music location's folder, ending in the separator.
    QString folder;
    /// Its music location's genre.
    QString genre;
    QString path;
};

/// Every song, video and mix of `folders` whose name holds `text`, that the explicit filter and
/// `keep` (given the file's path) let through, at most kMaxSearchResults, sorted by shown name.
std::vector<SearchHit> findMusic(Engine& dj, const FolderTable& folders, const QString& text,
                                 const std::function<bool(const QString& path)>& keep);

/// The search text with every apostrophe, "." and "-" removed, in upper case.
QString searchNeedle(const QString& text);
