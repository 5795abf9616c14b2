#pragma once

#include <algorithm>
#include <cmath>

#include "core/media_player.h"

/// mpv's volume scale is cubic: gain in dB = 60 · log10(volume / 100). A level in hundredths of a
/// decibel (cB) is therefore volume = 100 · 10^(cB / 6000): 0 → 100, −600 → 79.43,
/// −2000 → 46.42, −7000 → 6.81. Levels above 0 play at full level.
inline double mpvVolumeFromCentibels(int centibels) {
    const int clamped = std::clamp(centibels, kQuietestCentibels, kLoudestCentibels);
    return 100.0 * std::pow(10.0, clamped / 6000.0);
}
