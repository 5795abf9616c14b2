#pragma once

#include <QString>

#include "core/file_kinds.h"

class Engine;

/// The track name of `strFullPath` (see trackName). A last component shorter than four
/// characters throws the invalid-argument failure.
QString GetTrackName(const QString& strRoot, const QString& strFullPath,
                     bool blnReturnPrefix = false);

/// The text before the first " - " of a track name, or "Unspecified" without one.
QString GetArtistName(const QString& strSong);
/// The text after the first " - " of a track name, or the whole name without one.
QString GetTitle(const QString& strSong);

/// The folder of `strFullPath` with its trailing "/"; empty text for a path without a folder.
QString GetTrackPath(const QString& strRoot, const QString& strFullPath);

/// The "SongInfo" value `strLabel` of the song `strSong` (a full path); empty when missing or
/// unreadable.
QString GetText(Engine& dj, const QString& strSong, const QString& strLabel);

/// Whether the song `strFullPath` is marked explicit: its "Explicit" is "Yes". A value that
/// cannot be read counts as not marked.
bool isMarkedExplicit(Engine& dj, const QString& strFullPath);

/// The text to store as a song's "Volume" so that it reads back as `level`: a stored "0" stands
/// for the default of the song's file type, so a level of 0 is kept as -1, a hundredth of a
/// decibel below it.
QString volumeLevelText(double level);

/// The store section of a song's information: "SongInfo\" and the full path.
QString songInfoSection(const QString& strFullPath);
