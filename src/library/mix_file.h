#pragma once

#include <QString>

class Engine;

/// The most lines read from one mix.
inline constexpr int kMaxMixLines = 100;

/// Appends the entries of the mix file `strFilename` (its first 100 lines) to the request
/// queue and their display names to the playlist box. Stops when the queue is full; a file
/// that cannot be read appends nothing. An entry whose file is gone is skipped with a line in
/// the error log. Each entry is kept as asked for by `requester` (empty: the host's own pick).
void LoadMix(Engine& dj, const QString& strFilename, const QString& requester = QString());

/// Saves queue entries 0 to intPlaylistCount - 1 as the mix `name` in the program's mix
/// folder, replacing a mix of that name. A name that is empty, holds "/" or "\", or is "." or
/// ".." is refused with the bad-file-name failure, and a file that cannot be written (a name
/// the file system refuses among them) with the path/file-access failure; both carry a
/// description for the user.
void SaveMix(Engine& dj, const QString& name);

/// The full path of the mix `name`.
QString mixFilePath(const Engine& dj, const QString& name);

/// One line of a mix file (without its line end) for queue entry `entry`: its fields from the
/// genre to the level joined by "','" and a closing apostrophe.
QString mixLine(const Engine& dj, int entry);

/// Deletes the mix file `strFilename` after the user confirms; a read-only file, a file that
/// is not a mix or is outside the music folders, and every failure leave things as they are.
void RemoveFile(Engine& dj, const QString& strFilename);
