/*
 * Each case is written once against MediaPlayer and run on two sides, a side being a struct that
 * owns a concrete player and knows how to let time pass for it. The fixture holds the side and
 * records the player's state changes as {old, new} pairs, where 0 is stopped, 1 paused and 2
 * playing. A case opens test media, works the transport, passes time through run or runUntil, then
 * compares state, position and pairs. Positions read after time has passed mostly carry a
 * tolerance, because one clock is exact and the other is real.
 */
#include <gtest/gtest.h>

#include <QList>
#include <QPair>
#include <QTemporaryDir>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>

#include "core/failure.h"
#include "hosts/mpv/mpv_player.h"
#include "mpv_test_util.h"
#include "support/fake_hosts.h"

// The show's tests run on the fake player; these cases hold the fake and the real player to the
// same behaviour, so what passes on the fake holds on mpv.

namespace {

/// The fake on its virtual clock, knowing the test media's durations.
struct FakeSide {
    FakeSide() : player(std::make_unique<FakePlayer>(QStringLiteral("ctlPlayer"))) {
        // These values stand in for what mpv reads from the real files, so they must change
        // together with the test media.
        player->setDurationFor(testMedia("untagged.mp3"), 3.0);
        player->setDurationFor(testMedia("tagged.mp3"), 10.0);
        player->setTags(QStringLiteral("Sunny Tëst"), QStringLiteral("The Prüfers"));
    }
    // One tick is 10 ms of virtual time, so 0.5 s is 50 ticks; rounding keeps a product such as
    // 0.15 * 100 from losing a tick.
    void run(double seconds) { player->advance(static_cast<int>(std::lround(seconds * 100))); }
    bool runUntil(const std::function<bool()>& done, double seconds) {
        // The condition is tested before each tick, so one that already holds costs no time. A
        // limit of 0.5 s allows 51 ticks before giving up.
        for (int tick = 0; !done(); ++tick) {
            if (tick > seconds * 100) return false;
            player->advance();
        }
        return true;
    }
    std::unique_ptr<FakePlayer> player;
};

/// mpv on the silent output, in real time.
struct MpvSide {
    MpvSide() : player(std::make_unique<MpvPlayer>(nullptr, QStringLiteral("ctlPlayer"))) {}
    // Position and end-of-file news need a running event loop, so time is passed by waiting in it.
    void run(double seconds) { waitFor(static_cast<int>(seconds * 1000)); }
    // mpv's end of file may come half a second off the clock, and a busy machine adds more.
    bool runUntil(const std::function<bool()>& done, double seconds) {
        return waitUntil(done, static_cast<int>(seconds * 1000) + 3000);
    }
    std::unique_ptr<MpvPlayer> player;
};

template <class Side>
class PlayerContract : public ::testing::Test {
protected:
    static void SetUpTestSuite() { useSilentAudioUnlessSet(); }

    PlayerContract() {
        // Connected before a case can open anything, so the first {0, 2} of an open is recorded
        // too.
        QObject::connect(side.player.get(), &MediaPlayer::PlayStateChange,
                         [this](int oldState, int newState) {
                             changes.append({oldState, newState});
                         });
    }

    MediaPlayer& player() { return *side.player; }
    /// The failure number of opening `path`, 0 when it opened.
    int open(const QString& path) {
        // Turns the exception into a number, so a case can compare outcomes and carry on after a
        // failed open.
        try {
            player().setFileName(path);
        } catch (const Failure& failure) {
            return failure.number();
        }
        return 0;
    }
    // Clears the recorded changes on its way, so a case has to check its own pairs before calling
    // this. A position of -1 means no file, as opposed to the 0 of a loaded file that is stopped.
    void expectNothingLoaded() {
        EXPECT_EQ(player().PlayState(), MediaPlayer::kStopped);
        EXPECT_EQ(player().CurrentPosition(), -1.0);
        EXPECT_EQ(player().Duration(), 0.0);
        EXPECT_EQ(player().GetMediaInfoString(8), QString());
        // Nothing to play, pause, stop or seek.
        changes.clear();
        player().Play();
        player().Pause();
        player().Stop();
        player().setCurrentPosition(1.0);
        EXPECT_EQ(player().PlayState(), MediaPlayer::kStopped);
        EXPECT_EQ(player().CurrentPosition(), -1.0);
        EXPECT_TRUE(changes.isEmpty());
    }

    using Changes = QList<QPair<int, int>>;
    Side side;
    Changes changes;
};

// Makes the test names end in Fake or Mpv instead of a type index, which shows at once which side
// broke the contract.
struct SideNames {
    template <class Side>
    static std::string GetName(int) {
        return std::is_same_v<Side, FakeSide> ? "Fake" : "Mpv";
    }
};

using Sides = ::testing::Types<FakeSide, MpvSide>;
TYPED_TEST_SUITE(PlayerContract, Sides, SideNames);

TYPED_TEST(PlayerContract, NothingLoadedHasNoPositionNoDurationAndIgnoresTheTransport) {
    EXPECT_EQ(this->player().FileName(), QString());
    EXPECT_EQ(this->player().Volume(), 0);
    EXPECT_EQ(this->player().Rate(), 1.0);
    this->expectNothingLoaded();
}

TYPED_TEST(PlayerContract, AFailedOpenLeavesNothingLoadedAndKeepsTheName) {
    QTemporaryDir dir;
    // A folder exists but cannot be played, so it has to fail with some number other than the one
    // for a missing file.
    const struct {
        QString path;
        bool notFound;
    } cases[] = {
        {dir.filePath(QStringLiteral("missing.mp3")), true},
        {dir.path(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        // Every round starts from a playing file, so the failed open has something to unload and
        // the pair {2, 0} to report.
        ASSERT_EQ(this->open(testMedia("tagged.mp3")), 0);
        this->changes.clear();
        const int failure = this->open(c.path);
        if (c.notFound) {
            EXPECT_EQ(failure, kFileNotFound);
        } else {
            EXPECT_NE(failure, 0);
            EXPECT_NE(failure, kFileNotFound);
        }
        EXPECT_EQ(this->player().FileName(), c.path);
        EXPECT_EQ(this->changes, (typename TestFixture::Changes{{2, 0}}));
        this->expectNothingLoaded();
    }
    // A failed open must not spoil the player for the next file.
    EXPECT_EQ(this->open(testMedia("untagged.mp3")), 0);
    EXPECT_EQ(this->player().PlayState(), MediaPlayer::kPlaying);
}

TYPED_TEST(PlayerContract, StopRewindsAndKeepsTheFileAndItsDuration) {
    const QString path = testMedia("untagged.mp3");
    ASSERT_EQ(this->open(path), 0);
    this->side.run(0.5);
    EXPECT_GT(this->player().CurrentPosition(), 0.2);
    this->player().Stop();
    EXPECT_EQ(this->player().PlayState(), MediaPlayer::kStopped);
    EXPECT_EQ(this->player().CurrentPosition(), 0.0);
    EXPECT_NEAR(this->player().Duration(), 3.0, 0.1);
    EXPECT_EQ(this->player().FileName(), path);
    // A player that was still running would read about 0.3 here.
    this->side.run(0.3);
    EXPECT_NEAR(this->player().CurrentPosition(), 0.0, 0.01);

    this->player().Play();
    this->side.run(0.5);
    // Resuming from where Stop came would read about 1.0, outside the tolerance; only a start from
    // 0 gives 0.5.
    EXPECT_NEAR(this->player().CurrentPosition(), 0.5, 0.2);
}

TYPED_TEST(PlayerContract, AtTheEndItStopsThereAndPlayStartsOver) {
    ASSERT_EQ(this->open(testMedia("untagged.mp3")), 0);
    const double duration = this->player().Duration();
    // Leaves 0.3 s to play, within the 0.5 s that runUntil is given.
    this->player().setCurrentPosition(duration - 0.3);
    this->changes.clear();
    ASSERT_TRUE(this->side.runUntil(
        [&] { return this->player().PlayState() == MediaPlayer::kStopped; }, 0.5));
    EXPECT_EQ(this->changes, (typename TestFixture::Changes{{2, 0}}));
    // Unlike Stop, reaching the end does not rewind: the position stays exactly at the duration.
    EXPECT_EQ(this->player().CurrentPosition(), duration);
    EXPECT_EQ(this->player().Duration(), duration);

    this->player().Play();
    EXPECT_EQ(this->player().PlayState(), MediaPlayer::kPlaying);
    this->side.run(0.3);
    EXPECT_GT(this->player().CurrentPosition(), 0.1);
    // Without the start over, the position would still be near the 3 s end.
    EXPECT_LT(this->player().CurrentPosition(), 1.0);
}

// The repeated Pause and Play, the Pause while stopped and the Stop after the end change nothing
// and so add no pair. The seek near the end adds none either; the last {2, 0} comes from the file
// running out.
TYPED_TEST(PlayerContract, StateChangesComeOncePerChangeInOrder) {
    ASSERT_EQ(this->open(testMedia("untagged.mp3")), 0);
    this->player().Pause();
    this->player().Pause();
    this->player().Play();
    this->player().Play();
    this->player().Stop();
    this->player().Pause();
    this->player().Play();
    this->player().setCurrentPosition(this->player().Duration() - 0.2);
    ASSERT_TRUE(this->side.runUntil(
        [&] { return this->player().PlayState() == MediaPlayer::kStopped; }, 0.5));
    this->player().Stop();
    EXPECT_EQ(this->changes,
              (typename TestFixture::Changes{{0, 2}, {2, 1}, {1, 2}, {2, 0}, {0, 2}, {2, 0}}));
}

TYPED_TEST(PlayerContract, ASeekIsHeldInsideTheFile) {
    ASSERT_EQ(this->open(testMedia("tagged.mp3")), 0);
    // Paused, so that the 0.2 s run below cannot move the position by itself.
    this->player().Pause();
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    const struct {
        // NaN leaves the position alone. It is tried after 0 and again after 2.25, because the
        // first row alone would also pass if NaN meant the start.
        double target, reads;
    } cases[] = {{4.5, 4.5}, {-3, 0}, {kNaN, 0}, {2.25, 2.25}, {kNaN, 2.25}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        this->player().setCurrentPosition(c.target);
        // The target has to read back at once, and still after the player has had time to carry
        // out the seek.
        EXPECT_NEAR(this->player().CurrentPosition(), c.reads, 0.01);
        this->side.run(0.2);
        EXPECT_NEAR(this->player().CurrentPosition(), c.reads, 0.05);
    }

    // Past the end while playing: at the end at once, then stopped there.
    this->player().Play();
    this->changes.clear();
    this->player().setCurrentPosition(1000);
    const double duration = this->player().Duration();
    EXPECT_EQ(this->player().CurrentPosition(), duration);
    ASSERT_TRUE(this->side.runUntil(
        [&] { return this->player().PlayState() == MediaPlayer::kStopped; }, 0.1));
    EXPECT_EQ(this->player().CurrentPosition(), duration);
    EXPECT_EQ(this->changes, (typename TestFixture::Changes{{2, 0}}));
}

TYPED_TEST(PlayerContract, PlayAfterStartsOnceItsTimeHasPassedAndAPauseCallsItOff) {
    ASSERT_EQ(this->open(testMedia("tagged.mp3")), 0);
    this->player().Pause();
    this->player().playAfter(0.25);
    // At 0.15 s of the 0.25 s asked for it must still wait; the next 0.15 s take it past its time.
    this->side.run(0.15);
    EXPECT_EQ(this->player().PlayState(), MediaPlayer::kPaused);
    EXPECT_TRUE(this->side.runUntil(
        [&] { return this->player().PlayState() == MediaPlayer::kPlaying; }, 0.15));

    this->player().Pause();
    this->player().playAfter(0.1);
    // The player is already paused, so this call changes no state, yet it has to cancel the
    // pending start.
    this->player().Pause();
    this->side.run(0.3);
    EXPECT_EQ(this->player().PlayState(), MediaPlayer::kPaused);
    this->player().playAfter(0);
    // No time is passed in between, so the start must happen inside the call.
    EXPECT_EQ(this->player().PlayState(), MediaPlayer::kPlaying) << "no time: at once";
}

TYPED_TEST(PlayerContract, VolumeAndRateAreHeldInsideTheirRange) {
    ASSERT_EQ(this->open(testMedia("untagged.mp3")), 0);
    const struct {
        int written, kept;
    } volumes[] = {{-600, -600}, {500, 0}, {-7500, -7500}, {-20000, -10000}, {0, 0}};
    for (const auto& v : volumes) {
        this->player().setVolume(v.written);
        EXPECT_EQ(this->player().Volume(), v.kept) << v.written;
    }
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    const struct {
        double written, kept;
    } rates[] = {{1.05, 1.05}, {0, 0.01}, {-1, 0.01}, {1000, 100}, {kNaN, 100}, {0.98, 0.98}};
    for (const auto& r : rates) {
        this->player().setRate(r.written);
        EXPECT_EQ(this->player().Rate(), r.kept) << r.written;
    }
}

TYPED_TEST(PlayerContract, AnEmptyFileNameUnloads) {
    ASSERT_EQ(this->open(testMedia("tagged.mp3")), 0);
    EXPECT_EQ(this->player().GetMediaInfoString(8), QStringLiteral("Sunny Tëst"));
    this->changes.clear();
    // An empty name is a valid request and not a failure, and afterwards the name reads empty,
    // whereas a failed open keeps the name it was given.
    EXPECT_EQ(this->open(QString()), 0);
    EXPECT_EQ(this->player().FileName(), QString());
    EXPECT_EQ(this->changes, (typename TestFixture::Changes{{2, 0}}));
    this->expectNothingLoaded();
}

}  // namespace
