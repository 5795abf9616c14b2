#pragma once

#include <QString>

class Engine;
class FolderListings;
struct sharedVariables;

/// Restarts in a row that end the choice with the music-location message.
inline constexpr int kMaxChooseRestarts = 50;
/// Folder scans in one call after which the popularity window is widened.
inline constexpr int kScansBeforeWidening = 200;
/// Slots of arrRecentSongs used as the ring of recent choices.
inline constexpr int kRecentRingLength = 200;
/// Widenings in one call after which the choice gives up: two full turns of the window
/// (50 down to 0, the wrap to 60 with the ring emptied, and down again), so that every window
/// and an empty ring have each been tried for 201 draws.
inline constexpr int kMaxWideningsPerChoice = 14;

/// The most tracks the artist separation ("ArtistSeparation") can look back over.
inline constexpr int kMaxArtistSeparation = 100;

/// The automatic song choice: draws genre folders and files until a candidate passes, queues
/// it with AddRequest and returns its full path; empty text when nothing was chosen. The song
/// playing and the last queue entry, which the pick would follow, are never picked. Gives
/// up with the music-location message and PlayStop after 50 restarts in a row or too many
/// widenings of the popularity window. With "ArtistSeparation" at N, a song whose artist is
/// among those of the last N played and queued tracks is refused; after 20 such refusals in a
/// row it narrows to the tracks nearer than the refused artist, so the choice still ends.
QString ChooseSong(Engine& dj, FolderListings& listings);

/// ChooseSong on the engine's folder listings, made at the first choice of the run.
QString ChooseSong(Engine& dj);

/// The artist part of a path's track name, case-folded for comparison; empty text when the
/// name has none.
QString trackArtist(const QString& path);

/// Remembers the artist of `path`, which has just become the current track.
void rememberPlayedArtist(sharedVariables& sv, const QString& path);

/// The acceptance test of the candidate `strFile`: its popularity against a draw of 1 to 100
/// (10 more for a tempo within 5 BPM of the next track's), inside the popularity window, and
/// not explicit while the filter is on.
bool PlaySongMatrix(Engine& dj, const QString& strFile);
