#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <cmath>
#include <deque>
#include <utility>

#include "../playback/playback_fixture.h"
#include "hosts/mpv/mpv_player.h"
#include "hosts/mpv/mpv_volume.h"
#include "mpv_test_util.h"

namespace {

/// The deck on real mpv players, driven by the show timer every 10 ms of real time.
class SlowMpvCrossFade : public PlaybackFixture {
protected:
    static void SetUpTestSuite() { useSilentAudioUnlessSet(); }
    SlowMpvCrossFade()
        : PlaybackFixture([](const QString& name) -> std::unique_ptr<MediaPlayer> {
              return std::make_unique<MpvPlayer>(nullptr, name);
          }) {}

    QString sine(const char* name, double frequency) {
        const QString path = t.musicRoot() + QLatin1Char('/') + QLatin1String(name);
        writeSineWav(path, 20, frequency, 0.5);
        return path;
    }
    static double mpvVolume(const MediaPlayer* player) {
        return static_cast<const MpvPlayer*>(player)->mpvProperty("volume").toDouble();
    }
};

/// The levels a player was asked for over the last half second; mpv may still be on any of
/// them (a busy machine delays its threads), but never on an older or another one.
struct RecentLevels {
    void add(int centibels) {
        levels.push_back(centibels);
        if (levels.size() > 50) levels.pop_front();
    }
    bool holds(double mpvVolume) const {
        for (int level : levels)
            if (std::abs(mpvVolumeFromCentibels(level) - mpvVolume) < 0.01) return true;
        return false;
    }
    std::deque<int> levels;
};

TEST_F(SlowMpvCrossFade, TheIncomingTrackTakesOverWithoutAGapAndTheLevelsReachMpv) {
    // The first track hands over at its third second (a stored song end of 23, fading on).
    upcoming.push_back({sine("first.wav", 440), QStringLiteral("first")});
    upcoming.back().songEnd = QStringLiteral("23");
    upcoming.push_back({sine("second.wav", 660), QStringLiteral("second")});
    PlayTrack(dj);
    ASSERT_TRUE(sv.blnAutoMix);
    MediaPlayer* const outgoing = dj.objCurrentPlayer;
    MediaPlayer* incoming = nullptr;

    int ticks = 0, swapTick = -1, louderFromTick = -1, lateLevels = 0, gaps = 0;
    double handedOverAt = 0, outgoingPosition = 0, incomingAfterASecond = -1;
    QString firstLateLevel;
    RecentLevels askedIn, askedOut;
    QElapsedTimer sinceSwap, secondAfterSwap;
    QEventLoop loop;
    QTimer timer;
    timer.setInterval(10);
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
        ++ticks;
        outgoingPosition = outgoing->CurrentPosition();
        if (incoming) {
            // What the last ticks asked for has reached mpv before this one.
            for (const auto& [player, asked] :
                 {std::pair{incoming, &askedIn}, std::pair{outgoing, &askedOut}}) {
                if (asked->holds(mpvVolume(player))) continue;
                if (lateLevels++ == 0)
                    firstLateLevel = QStringLiteral("tick %1 after the swap: mpv at %2, asked %3")
                                         .arg(ticks - swapTick)
                                         .arg(mpvVolume(player))
                                         .arg(asked->levels.back());
            }
            if (incomingAfterASecond < 0 && sinceSwap.elapsed() >= 1000) {
                incomingAfterASecond = incoming->CurrentPosition();
                secondAfterSwap.start();
            }
            const bool louder = mpvVolume(incoming) > mpvVolume(outgoing);
            if (louder && louderFromTick < 0) louderFromTick = ticks;
            if (!louder) louderFromTick = -1;
            if (outgoing->PlayState() != MediaPlayer::kPlaying) ++gaps;
            if (incoming->PlayState() != MediaPlayer::kPlaying) ++gaps;
        }
        tick();
        if (!incoming && dj.objCurrentPlayer != outgoing) {
            incoming = dj.objCurrentPlayer;
            handedOverAt = outgoingPosition;
            swapTick = ticks;
            sinceSwap.start();
        }
        askedIn.add(incoming ? incoming->Volume() : 0);
        askedOut.add(outgoing->Volume());
        // Faded out, the outgoing player is retired onto the (empty) queue.
        if (incoming && outgoing->FileName().isEmpty()) loop.quit();
    });
    timer.start();
    QTimer::singleShot(40000, &loop, &QEventLoop::quit);
    loop.exec();
    timer.stop();

    ASSERT_NE(incoming, nullptr) << "the fade point never came";
    ASSERT_TRUE(outgoing->FileName().isEmpty()) << "the fade did not finish in time";
    EXPECT_NEAR(handedOverAt, 2.5, 0.3) << "the hand-over comes at the fade point";
    EXPECT_EQ(sv.strSongTitle, QStringLiteral("second"));
    // The incoming track became the louder one early and stayed so to the end, and both
    // played until the outgoing one had faded out.
    ASSERT_GT(louderFromTick, 0);
    EXPECT_LT(louderFromTick - swapTick, 120);
    EXPECT_EQ(gaps, 0);
    EXPECT_EQ(lateLevels, 0) << firstLateLevel.toStdString();

    const int target = SetCurrentVolume(dj, sv.strControllerVolume);
    EXPECT_EQ(incoming->Volume(), target + 2);
    EXPECT_EQ(outgoing->Volume(), -7000);
    EXPECT_EQ(outgoing->PlayState(), MediaPlayer::kStopped);
    EXPECT_FALSE(sv.blnFading);
    EXPECT_TRUE(waitUntil(
        [&] {
            return std::abs(mpvVolume(incoming) - mpvVolumeFromCentibels(target + 2)) < 0.01 &&
                   std::abs(mpvVolume(outgoing) - mpvVolumeFromCentibels(-7000)) < 0.01;
        },
        1000));
    // The incoming track plays on at its own pace.
    EXPECT_EQ(incoming->PlayState(), MediaPlayer::kPlaying);
    ASSERT_GE(incomingAfterASecond, 0);
    EXPECT_NEAR(
        (incoming->CurrentPosition() - incomingAfterASecond) / (secondAfterSwap.elapsed() / 1000.0),
        1.0, 0.1);
}

}  // namespace
