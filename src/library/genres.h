#pragma once

#include <QString>

#include "core/shared_variables.h"

class Engine;

/// Rebuilds the genre box from the music locations and selects the genre of the first location
/// of `arrFolders` (callers pass varMusicFolders, which the rebuild rereads).
void PopulateGenres(Engine& dj, const FolderTable& arrFolders);

/// Empties the genre box, the cells of varMusicFolders and the genre sort list.
void ClearAllGenres(Engine& dj);

/// Rereads the music locations and adds their names, sorted without regard to case, and
/// "Search..." to the genre box.
void SortGenres(Engine& dj);

/// The name of the folder that holds the file at `strFullPath`; empty without a folder.
QString GetGenreName(const QString& strRoot, const QString& strFullPath);

/// The folder of the genre `strName` (exact name) with a trailing "/", or empty text.
QString ConvertToPath(Engine& dj, const QString& strName);
