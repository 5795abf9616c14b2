#pragma once

/// Where the deck's mix stands. The mixing flags of the shared state follow it: `blnAutoMix`
/// is on in every phase but Idle, `blnFading` only while Fading (playback/deck_phase.h changes
/// it).
enum class DeckPhase {
    /// Not mixing: before the first track, or no next track was found.
    Idle,
    /// One track is heard; the outgoing one has faded out or no fade has run yet.
    Playing,
    /// The cross-fade's volume ramp runs: the new track rises, the old one falls. A fade point
    /// that comes while the ramp runs and the next track still opens waits here: the ramp goes on.
    Fading,
    /// The fade point has come while the next track is still opening on the idle player.
    WaitingForPreload,
};
