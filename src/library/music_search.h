#pragma once

#include <QString>

class Engine;

/// The most results a search lists (slots 1 to 2000 of arrSearchNames).
inline constexpr int kMaxSearchResults = 2000;

/// Lists in the pick list every song, video and mix of the music folders (all discovered
/// folders when "Include All Music Folders" is ticked) whose name holds the search text and
/// whose date passes the age box, sorted by display name; result j + 1 of arrSearchNames and
/// arrSearchPaths is pick-list line j.
void SearchMusic(Engine& dj);

/// The search text with every apostrophe, "." and "-" removed, in upper case.
QString searchNeedle(const QString& text);
