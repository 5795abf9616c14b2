#pragma once

class Engine;

/// "Browse...": scans the chosen folder's tree with its progress in a window that can cancel
/// the scan, then lists the music folders found.
void cmdAddLocation_Click(Engine& dj);
/// With no music location set, the folder the desktop names for music (xdg-user-dir MUSIC) is
/// scanned and the music folders in it are listed ticked, for the user to keep or untick.
void offerDesktopMusicFolder(Engine& dj);
/// "REMOVE": the highlighted music location leaves the list and the store.
void cmdRemoveMusic_Click(Engine& dj);
/// "Printable Playlist": writes the list of every song and opens it; a failure is told.
void cmdMakeList_Click(Engine& dj);
