#include "playback/deck_phase.h"

#include <utility>

#include "core/engine.h"
#include "core/logging.h"

namespace {

using enum DeckPhase;

const std::pair<DeckPhase, DeckPhase> kAllowed[] = {
    {Idle, Fading},                // a track starts
    {Playing, Fading},             // the fade point, or a skip
    {Playing, WaitingForPreload},  // the fade point while the next track opens
    {Playing, Idle},               // no next track
    {Fading, Playing},             // the outgoing track is silent
    {Fading, Idle},                // no next track
    {WaitingForPreload, Fading},   // the next track is open
    {WaitingForPreload, Playing},  // the track went back before its fade point
    {WaitingForPreload, Idle},     // no next track after all
};

}  // namespace

const char* deckPhaseName(DeckPhase phase) {
    switch (phase) {
        case Idle:
            return "idle";
        case Playing:
            return "playing";
        case Fading:
            return "fading";
        case WaitingForPreload:
            return "waiting for the preload";
    }
    return "unknown";
}

bool deckPhaseChangeAllowed(DeckPhase from, DeckPhase to) {
    if (from == to) return true;
    for (const auto& [allowedFrom, allowedTo] : kAllowed)
        if (allowedFrom == from && allowedTo == to) return true;
    return false;
}

bool changeDeckPhase(Engine& dj, DeckPhase to) {
    const DeckPhase from = dj.deckPhase;
    if (!deckPhaseChangeAllowed(from, to)) {
        qCWarning(lcPlayback, "deck: no change from %s to %s", deckPhaseName(from),
                  deckPhaseName(to));
        return false;
    }
    dj.deckPhase = to;
    dj.sv.blnAutoMix = to != Idle;
    dj.sv.blnFading = to == Fading;
    return true;
}
