#pragma once

#include <vector>

/// The tempos a song may be given, one octave: a beat outside it is read at its double or half,
/// which is how a crowd dances to it anyway.
inline constexpr double kSlowestTempo = 88;
inline constexpr double kFastestTempo = 176;

/// The tempo in beats per minute of an onset-strength curve sampled every `hopSeconds`, or 0
/// when the curve has no steady beat (too short, no pulse, or parts that disagree).
double tempoOfOnsets(const std::vector<float>& strength, double hopSeconds);
