#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cmath>

#include "hosts/mpv/mpv_player.h"
#include "mpv_test_util.h"

namespace {

/// Plays `file` at `centibels` through mpv's file output and measures what came out (dBFS).
double measuredLevel(const QString& file, int centibels) {
    QTemporaryDir dir;
    const QString wav =
        playedToWav(file, dir.path(), [&](MpvPlayer& player) { player.setVolume(centibels); });
    return rmsLevelDb(wav, 0.3);
}

// The tagged test song is a sine at half scale: an RMS level of -9.03 dBFS.
TEST(MpvVolumeLevel, FullLevelIsUnchangedAndMinus2000IsTwentyDecibelsDown) {
    const QString song = testMedia("tagged.mp3");
    const double full = measuredLevel(song, 0);
    EXPECT_NEAR(full, 20 * std::log10(0.5 / std::sqrt(2.0)), 0.5);
    const double lowered = measuredLevel(song, -2000);
    EXPECT_NEAR(lowered - full, -20.0, 0.5);
}

}  // namespace
