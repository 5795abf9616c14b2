#pragma once

#include <QString>

class Engine;

/// The play/pause button: pauses or resumes the current track, or starts the next one.
void PlayTrack(Engine& dj);
/// Skip: starts the next track while the music plays or a stop marker is current.
void PlayNext(Engine& dj);
/// Stops both deck players.
void PlayStop(Engine& dj);
/// Back to the song start, while the current track plays.
void Rewind(Engine& dj);

/// The current track's target volume from a slider value (0 to 100 as text) and the track's
/// own level; also sets the voice player's volume. Never above 0, the players' loudest.
int SetCurrentVolume(Engine& dj, const QString& strFlashVolume);

/// The rate the show plays the current track at: the base rate, the tempo match and a beat
/// mix's nudge.
double deckRate(const Engine& dj);

/// The controller's time to the fade point and its scrubber; writes only changed values.
QString ConvertTime(Engine& dj);

/// The play-state rule of video window `number` (1 frmPlayer, 2 frmPlayer2): its MusicType,
/// and the user's pause kept.
void frmPlayer_PlayStateChange(Engine& dj, int number);

/// Puts the deck's procedures in place and connects the deck players' play-state events.
/// Call once per engine.
void installPlayback(Engine& dj);
