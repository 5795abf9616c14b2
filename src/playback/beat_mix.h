#pragma once

#include <QString>
#include <optional>

class Engine;
class MediaPlayer;
class SettingsStore;

/// A song's beats from its song information: beats at firstBeat + k × 60 / bpm, bars of four
/// from firstBeat. `bpm` 0: the song has no grid.
struct BeatGrid {
    double bpm = 0;
    double firstBeat = 0;
    double outroStart = -1;  ///< seconds; below 0 when not known

    bool valid() const { return bpm > 0; }
    double barSeconds() const { return 4 * 60 / bpm; }
};

BeatGrid beatGridOf(const SettingsStore& store, const QString& path);

/// The factor (1, 1/2 or 2) that brings a tempo of `bpm` within the tempo match's range of
/// `outTempo`; nothing when neither does.
std::optional<double> tempoMultiple(double outTempo, double bpm);

/// Where the incoming track enters: its downbeat `inAnchor` lands on the outgoing bar
/// `outAnchor`, both in their songs' seconds, with the incoming track at `inRate`.
struct BeatEntry {
    double outAnchor = 0;
    double inAnchor = 0;
    double inRate = 1;
};

/// The entry for an outgoing track at `outPosition` playing at `outRate`: the first outgoing
/// bar at least `leadSeconds` of real time ahead, and the incoming track's first downbeat at or
/// after `inStart`. Nothing when the tempos are too far apart or a grid is missing.
std::optional<BeatEntry> planBeatEntry(const BeatGrid& out, double outRate, double outPosition,
                                       const BeatGrid& in, double inStart, double leadSeconds);

/// Whether the coming transition will be beat-matched; also what the controller shows.
bool NextTransitionBeatMixed(Engine& dj);
/// The outgoing track has reached its mix-out point and the coming transition is beat-matched.
bool BeatMixDue(Engine& dj, double position);

/// The rate to open the next track at, before it is opened: the entry rate of the coming beat
/// mix, 1 when the coming transition is not one.
double BeatMixOpeningRate(Engine& dj);

/// Called where a transition starts the incoming track, before it plays. When every condition
/// of a beat mix holds, the incoming track waits paused and the mix takes over its start, timed
/// so that its downbeat lands on the bar (true); otherwise nothing changes (false) and the usual
/// schedule runs.
bool StartBeatMix(Engine& dj, MediaPlayer& incoming, const QString& from);

/// One step of a running beat mix, at every show tick before the fade's volumes. Starts the
/// waiting track on the bar, measures and corrects its phase once, and sets both volumes along
/// the bars; true while it sets the volumes (the usual ramp then stays out).
bool BeatMixStep(Engine& dj);
