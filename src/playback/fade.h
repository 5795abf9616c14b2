#pragma once

#include <QString>

class Engine;

/// Starts the next track on the idle player, works out its fade point, sets the fade's
/// volumes, swaps the players and sets up the video transition. A failure empties the
/// recent-choice ring and tries once more; a second failure goes to the caller.
void FadeTheTracks(Engine& dj);

/// One step of the mix, run by the show timer on every tick while mixing is on.
void CrossFade(Engine& dj);

/// Shows the current track on the controller: title, genre, explicit mark and artist.
void showTrackOnController(Engine& dj);

/// Shows the current track's explicit mark on the controller.
void showLyricsOnController(Engine& dj);
