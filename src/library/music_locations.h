#pragma once

#include "library/folder_scan.h"

#include <QString>

class Engine;

/// The program's own mix folder, which is always a music location (the genre "Mixes").
QString mixFolderPath(const Engine& dj);
/// Writes the mix folder's key into "Folders".
void writeMixFolderKey(Engine& dj);

/// Rereads "Folders" and "AvailableFolders" into varMusicFolders and varAvailableFolders:
/// rows whose folder exists first, in store order, then one empty row per dropped folder.
void SetValidFolders(Engine& dj);

/// SetValidFolders, then varGenreFolders = varMusicFolders.
void LoadMusicFolders(Engine& dj);

/// How the console list shows a folder path: a path of 52 characters or more as its first 15
/// characters, "..." and its last 24.
QString shortenLocationPath(const QString& path);

/// Refills the console's music-location list and arrLocationPaths from the discovered folders,
/// ticking those that are music locations in use.
void SetMusicFolders(Engine& dj);

/// The title of the folder browser of the console's Browse button.
inline constexpr const char* kBrowseTitle =
    "Please choose the folder that contains MP3s or MPGs that you would like to play.";

/// Browse: asks for a folder, scans its tree (reporting to `progress`) and refills the list.
/// A cancelled browser changes nothing but the mix folder's key.
ScanOutcome BrowseMusicLocation(Engine& dj, const ScanProgress& progress = {});

/// Whether the user has set a music location: a key of "Folders" besides the mix folder.
bool hasMusicLocation(Engine& dj);

/// Scans `folder` as Browse does and refills the list with every music folder found in or
/// below it ticked, so that closing the console makes them music locations.
void OfferMusicFolder(Engine& dj, const QString& folder, const ScanProgress& progress = {});

/// Remove: deletes the highlighted entry's keys and takes it out of the list and the path
/// table, keeping the two aligned.
void RemoveMusicLocation(Engine& dj);
