#pragma once

#include <QString>

class Engine;

/// The title of the message that refuses a request while the queue is full.
inline constexpr const char* kPlaylistFullTitle = "Playlist Full";

/// Whether the request queue has no room for another entry (1001 entries, 0 to 1000).
bool playlistIsFull(const Engine& dj);

/// Appends one track, or the entries of a mix ("(mix) - " name), to the request queue. A track
/// is queued under `strFullPath` when it is given; otherwise its path is the genre folder's file
/// that the name stands for ("(video) - " names are videos, others audio). For a genre the genre
/// list does not hold, `strFullPath` is queued as given. `strRequester`, the name of whoever
/// asked for it (a guest), is kept with each entry queued. A full queue refuses the request with
/// a message and returns false.
bool AddRequest(Engine& dj, const QString& strTrackName, const QString& strGenreName,
                const QString& strFullPath, const QString& strRequester = QString());

/// The file that the pick-list row `shown` of the genre folder `folder` stands for: the one that
/// a pick of that row queues.
QString genreFile(const QString& folder, const QString& shown);

/// Counts a request of the song at `path` as a hand pick in "Trends\MostPicked".
void countHandPick(Engine& dj, const QString& path);

/// The pick: queues the selected row of the pick list (or, at start-up with "AutoStart", the
/// file of the command line), counts it in "Trends\MostPicked" and publishes the queue.
void lstPickList_DblClick(Engine& dj);

/// Publishes the queue to the controller movie as "upcomingMusicVar": every display name
/// (with " (for NAME)" after a guest's request) followed by a carriage return.
void RefreshPlaylist(Engine& dj);

/// Moves entry `intStart` to position `intEnd`, shifting the entries between. A move to or from
/// the head loads the new head as the next track first. An index outside the queue changes
/// nothing. Does not publish the queue.
void SwitchSong(Engine& dj, int intStart, int intEnd);

/// Takes entry `index` off the queue and its row off the playlist box, then prepares the new head
/// as the next track (the automatic choice when the queue runs empty). An index outside the queue
/// changes nothing. Does not publish the queue.
void removeEntry(Engine& dj, int index);

/// Removes the entries whose playlist rows are selected, preparing the new head as the next
/// track after each (the automatic choice when the queue runs empty), then publishes the queue.
void removeSelectedEntries(Engine& dj);

/// Prepares entry 1 (or an automatic choice) as the next track, then takes entry 0 off the
/// queue and its row off the playlist box.
void removeHead(Engine& dj);

/// Saves the queue as the mix `name`; a name or file that cannot be used is reported in a
/// message box and nothing is saved.
void savePlaylistAsMix(Engine& dj, const QString& name);
