#pragma once

#include <vector>

/// Where a song's beats, bars and phrases fall.
struct BeatGridFit {
    double bpm = 0;          ///< refined from the beats themselves; 0: no grid
    double firstBeat = -1;   ///< seconds of the first downbeat, or of the first beat
    bool downbeat = false;   ///< whether `firstBeat` is known to start a bar
    double outroStart = -1;  ///< seconds; below 0 when not found
    double introEnd = -1;    ///< seconds; below 0 when not found
};

/// What the grid is read from: an onset-strength curve every `hopSeconds`, the power of all
/// the sound and of its low end every `blockSeconds`, and the audible span.
struct BeatGridInput {
    const std::vector<float>& strength;
    double hopSeconds;
    const std::vector<float>& levels;
    const std::vector<float>& lowLevels;
    double blockSeconds;
    double firstAudible;
    double lastAudible;
};

/// The grid of a song whose tempo is `tempo` (0: none, and no grid either).
BeatGridFit fitBeatGrid(const BeatGridInput& input, double tempo);
