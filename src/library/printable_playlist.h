#pragma once

#include <QString>

class Engine;

/// The text of the printable playlist: for every music location whose folder exists, its
/// path, a line of 48 hyphens, its songs and videos by display name (sorted by upper-case
/// name) and an empty line; lines end with CR LF.
QString printablePlaylistText(Engine& dj);

/// Writes the printable playlist to "TempFile.txt" in the program folder (UTF-16LE with a
/// byte-order mark, replacing an old one) and opens it in the text editor. Throws the
/// path/file-access failure, with a description, when the file cannot be written or the
/// editor cannot be started.
void MakePrintablePlaylist(Engine& dj);
