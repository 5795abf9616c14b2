#pragma once

#include <QString>
#include <array>

/// The beat-matched transition in progress, owned by the deck (playback/beat_mix.h).
struct BeatMixState {
    enum class Phase {
        Idle,     ///< no beat mix: the usual schedule runs
        Waiting,  ///< the incoming track waits, paused, for its start before the outgoing bar
        Started,  ///< the incoming track plays; its phase error is not measured yet
        Fading,   ///< measured (and corrected once); the volumes follow the bars
        Gliding,  ///< the fade is over; the rate returns to the track's own tempo
    };
    Phase phase = Phase::Idle;
    /// The show's own fade-point step asked for the transition: a skip never beat-mixes.
    bool armed = false;

    QString from;
    QString to;
    /// The outgoing bar the incoming downbeat lands on, both in their songs' seconds.
    double outAnchor = 0;
    double inAnchor = 0;
    double outRate = 1;
    double inRate = 1;
    /// The outgoing position the incoming track starts at: the bar itself, or earlier by the
    /// incoming track's way from where it waits to its downbeat.
    double startAt = 0;
    /// The fade's length in the outgoing song's seconds.
    double fadeSeconds = 0;
    /// The glide back to the incoming track's own tempo, in its own seconds (0: no glide).
    double glideSeconds = 0;
    double glideFrom = 1;
    double glideStart = 0;
    int outgoingStartVolume = 0;
    double phaseErrorMs = 0;
    /// The phase error read at consecutive ticks once the incoming track plays, in ms: their
    /// median is the error measured.
    std::array<double, 9> readings{};
    int readingCount = 0;

    /// Whether the coming transition (current track `dueCurrent` into `dueNext`) will be
    /// beat-matched, and the outgoing position its mix-out point asks for it at (below 0:
    /// the usual fade point).
    QString dueCurrent;
    QString dueNext;
    bool nextMatched = false;
    double dueAt = -1;

    /// How much earlier than its time a waiting track is started, in real seconds: what its
    /// start takes to be heard beyond what the playing track's position allows for, learnt from
    /// the errors measured at the mixes before (below 0: it is started later).
    double startLead = 0;

    /// A short correction of the incoming rate, as a factor, for a number of ticks.
    double nudge = 1;
    int nudgeTicks = 0;

    /// The factor the show timer puts on the current player's rate.
    double rateFactor() const { return nudgeTicks > 0 ? nudge : 1.0; }
};
