#pragma once

#include "core/deck_phase.h"

class Engine;

/// The phase's name, for the log.
const char* deckPhaseName(DeckPhase phase);

/// Whether the deck may go from `from` to `to`: a track starts with a fade, a fade ends in
/// playing, the wait for the next track ends when it is open or the track goes back before its
/// fade point, and any phase stops mixing when no next track is found. Staying in a phase is no
/// change and always allowed.
bool deckPhaseChangeAllowed(DeckPhase from, DeckPhase to);

/// Moves the deck to `to` and sets the mixing flags that follow the phase. A change the table
/// does not allow is refused: it is logged and nothing changes.
bool changeDeckPhase(Engine& dj, DeckPhase to);
