#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <cmath>
#include <memory>

#include "hosts/mpv/mpv_player.h"
#include "mpv_test_util.h"

namespace {

/// Plays `file` at `centibels` through mpv's file output and measures what came out (dBFS).
/// The file output writes "audiodump.wav" into the working folder, so the run sits in its own.
double measuredLevel(const QString& file, int centibels) {
    QTemporaryDir dir;
    const QString previousFolder = QDir::currentPath();
    const QByteArray previousOutput = qgetenv("DJGROOZA_AO");
    QDir::setCurrent(dir.path());
    qputenv("DJGROOZA_AO", "pcm");
    {
        auto player = std::make_unique<MpvPlayer>(nullptr, QStringLiteral("ctlPlayer"));
        player->setVolume(centibels);
        player->setFileName(file);
        EXPECT_TRUE(waitUntil([&] { return player->PlayState() == MediaPlayer::kStopped; }, 30000));
    }
    qputenv("DJGROOZA_AO", previousOutput);
    QDir::setCurrent(previousFolder);
    return rmsLevelDb(dir.filePath(QStringLiteral("audiodump.wav")), 0.3);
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
