#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>

#include "hosts/mpv/mpv_player.h"
#include "hosts/mpv/mpv_volume.h"
#include "mpv_test_util.h"

namespace {

// Two players run a cross-fade in real time the way the show timer drives it: every 10 ms both
// volumes are written; the incoming track rises from 600 under its target by 10 a tick, the
// outgoing one falls by 2 a tick and, once the incoming one is there, by 6 down to -7000.
TEST(SlowMpvCrossFade, TheIncomingTrackTakesOverAndTheVolumesReachMpv) {
    useSilentAudioUnlessSet();
    QTemporaryDir dir;
    const QString first = dir.filePath(QStringLiteral("first.wav"));
    const QString second = dir.filePath(QStringLiteral("second.wav"));
    writeSineWav(first, 20, 440, 0.5);
    writeSineWav(second, 20, 660, 0.5);

    constexpr int kTarget = -200;
    MpvPlayer outgoing(nullptr, QStringLiteral("ctlPlayer"));
    MpvPlayer incoming(nullptr, QStringLiteral("ctlPlayer2"));
    outgoing.setVolume(kTarget);
    outgoing.setFileName(first);
    waitFor(500);

    int currentVolume = kTarget - 600;
    int otherVolume = kTarget;
    incoming.setVolume(currentVolume);
    incoming.setFileName(second);
    QElapsedTimer clock;
    clock.start();

    int ticks = 0;
    int louderFromTick = -1;
    QEventLoop loop;
    QTimer timer;
    timer.setInterval(10);
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
        ++ticks;
        incoming.setVolume(currentVolume);
        outgoing.setVolume(otherVolume);
        const bool louder =
            incoming.mpvProperty("volume").toDouble() > outgoing.mpvProperty("volume").toDouble();
        if (louder && louderFromTick < 0) louderFromTick = ticks;
        if (!louder) louderFromTick = -1;
        if (currentVolume < kTarget) {
            currentVolume += 10;
            otherVolume -= 2;
        } else {
            currentVolume = kTarget + 2;
            otherVolume -= 6;
        }
        if (otherVolume < -7000) {
            otherVolume = -7000;
            loop.quit();
        }
    });
    timer.start();
    QTimer::singleShot(40000, &loop, &QEventLoop::quit);
    loop.exec();
    timer.stop();
    incoming.setVolume(currentVolume);
    outgoing.setVolume(otherVolume);

    ASSERT_EQ(otherVolume, -7000) << "the fade did not finish in time";
    // The incoming track became the louder one early and stayed so to the end.
    ASSERT_GT(louderFromTick, 0);
    EXPECT_LT(louderFromTick, 120);
    EXPECT_TRUE(waitUntil(
        [&] {
            return std::abs(incoming.mpvProperty("volume").toDouble() -
                            mpvVolumeFromCentibels(kTarget + 2)) < 0.01 &&
                   std::abs(outgoing.mpvProperty("volume").toDouble() -
                            mpvVolumeFromCentibels(-7000)) < 0.01;
        },
        1000));
    // Both played on in real time throughout.
    EXPECT_EQ(incoming.PlayState(), MediaPlayer::kPlaying);
    EXPECT_EQ(outgoing.PlayState(), MediaPlayer::kPlaying);
    EXPECT_NEAR(incoming.CurrentPosition(), clock.elapsed() / 1000.0, 0.3);
    EXPECT_GT(outgoing.CurrentPosition(), incoming.CurrentPosition());
}

}  // namespace
