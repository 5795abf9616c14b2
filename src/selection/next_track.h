#pragma once

#include <QString>

class Engine;

/// Tempos closer than this in beats per minute (after the old track's own adjustment) are
/// matched.
inline constexpr double kTempoMatchRange = 6;

/// The next track becomes the current one: GetNextTrackInfo with a fresh seed. Returns the
/// path to start now, or empty text when no track could be prepared; a failing music folder
/// (a value of the wrong kind or an invalid argument) is reported with the music-location
/// message and stops playback.
QString GetTrack(Engine& dj, const QString& strPath);

/// Moves the next-track record into the current-track record (preparing it first when nothing
/// is prepared), matches the tempo of close tracks, prepares the following track and takes the
/// head off the queue. Failures go to the caller.
void GetNextTrackInfo(Engine& dj, const QString& strNextTrack);
