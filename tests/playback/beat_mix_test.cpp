#include "playback/beat_mix.h"

#include <cmath>

#include "core/settings_keys.h"
#include "library/track_identity.h"
#include "playback/fade.h"
#include "playback_fixture.h"

namespace {

// Each case gives the two grids, the outgoing rate and position and the incoming start, then the
// expected anchors, in seconds of each song, and the rate at which the incoming one must play.
TEST(BeatEntry, TheIncomingDownbeatLandsOnTheNextOutgoingBar) {
    const BeatGrid out{.bpm = 120, .firstBeat = 0.5};
    const struct {
        const char* name;
        BeatGrid in;
        double outRate, outPosition, inStart;
        double outAnchor, inAnchor, inRate;
    } cases[] = {
        // Bars of 2 s from 0.5; the lead of 0.3 s passes 60.3, so the bar at 62.5.
        {"close tempo", {.bpm = 124, .firstBeat = 0.25}, 1, 60.3, 0, 62.5, 0.25, 120.0 / 124},
        {"a bar needs the lead", {.bpm = 118, .firstBeat = 1}, 1, 60.2, 0, 60.5, 1, 120.0 / 118},
        {"the incoming song start skips its first bars",
         {.bpm = 120, .firstBeat = 0.1},
         1,
         10,
         5,
         10.5,
         6.1,
         1},
        {"half the outgoing tempo", {.bpm = 61, .firstBeat = 0}, 1, 0, 0, 0.5, 0, 120.0 / 122},
        {"double", {.bpm = 236, .firstBeat = 0}, 1, 0, 0, 0.5, 0, 240.0 / 236},
        {"the outgoing rate counts", {.bpm = 126, .firstBeat = 0}, 1.04, 0, 0, 0.5, 0, 124.8 / 126},
    };
    // The 0.3 is the lead in seconds. At 60.2 it reaches exactly 60.5, and that bar still counts.
    // With a song start at 5, the bars 0.1, 2.1 and 4.1 are passed over for 6.1. A tempo of 61 is
    // matched as 122, and an outgoing rate of 1.04 makes 120 into 124.8.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto entry = planBeatEntry(out, c.outRate, c.outPosition, c.in, c.inStart, 0.3);
        ASSERT_TRUE(entry.has_value());
        EXPECT_NEAR(entry->outAnchor, c.outAnchor, 1e-9);
        EXPECT_NEAR(entry->inAnchor, c.inAnchor, 1e-9);
        EXPECT_NEAR(entry->inRate, c.inRate, 1e-9);
    }
    // 100 against 120 would need a rate of 1.2, and doubling it to 200 would need 0.6.
    EXPECT_FALSE(planBeatEntry(out, 1, 0, {.bpm = 100, .firstBeat = 0}, 0, 0.3)) << "too far";
    EXPECT_FALSE(planBeatEntry(out, 1, 0, {}, 0, 0.3)) << "no grid";
    // Counted from the mix-out point, whose bars the rounded tempo would miss from the start.
    const BeatGrid outro{.bpm = 120, .firstBeat = 0.5, .outroStart = 150.53};
    // Bars counted from 0.5 would give 150.5 here, so the expected 150.53 tells the two origins
    // apart.
    EXPECT_NEAR(planBeatEntry(outro, 1, 150.0, out, 0, 0.3)->outAnchor, 150.53, 1e-9);
}

class BeatMixShow : public PlaybackFixture {
protected:
    BeatMixShow() {
        // Connected before any track starts, so the cases can count the announcements as well as
        // read them.
        QObject::connect(&dj.events, &ShowEvents::crossFadeStarted,
                         [this](const QString&, const QString& to, bool matched, double error) {
                             announced.append({QFileInfo(to).fileName(), matched, error});
                         });
    }

    void grid(const QString& path, const char* bpm, const char* firstBeat,
              const char* outroStart = nullptr) {
        // Written to the store under the song's own section; the cases do this before PlayTrack.
        // Without an outro start that key is not written.
        const QString section = songInfoSection(path);
        t.store().WriteSetting(section, kBPMKey, QLatin1String(bpm));
        t.store().WriteSetting(section, kFirstBeatKey, QLatin1String(firstBeat));
        if (outroStart) t.store().WriteSetting(section, kOutroStartKey, QLatin1String(outroStart));
    }

    // Ticks until the track titled `title` is current.
    void playUntil(const char* title, int most = 10000) {
        // Gives up silently after `most` ticks, so the checks that follow in the case are what
        // reveal a track that never came.
        for (int n = 0; n < most && sv.strSongTitle != QLatin1String(title); ++n) tick();
    }

    struct Announced {
        QString to;
        bool beatMatched;
        double phaseErrorMs;
    };
    QList<Announced> announced;
};

// 128 BPM into 125 BPM: bars of 1.875 s from a's mix-out point at 30.25 s. b's song start skips
// its lead-in of silence, which it plays through under a instead.
TEST_F(BeatMixShow, BeatMatched_StartsOnTheBarAndKeepsTheBeatsTogetherThroughTheFade) {
    grid(track(QStringLiteral("a.mp3"), 100, QStringLiteral("60")).path, "128.0", "0.250",
         "30.250");
    TestTrack& next = track(QStringLiteral("b.mp3"), 100, QStringLiteral("60"));
    next.songStart = QStringLiteral("0.4");
    grid(next.path, "125.0", "0.400");
    track(QStringLiteral("c.mp3"), 100);
    PlayTrack(dj);
    FakePlayer& a = current();
    tick();
    EXPECT_EQ(controller().GetVariable(QStringLiteral("beatMixVar")), QLatin1String("1"));

    playUntil("b");
    FakePlayer& b = current();
    const double rate = 128.0 / 125;
    EXPECT_LT(a.CurrentPosition(), 30.25) << "it starts at the mix-out point, before 40 s";
    EXPECT_EQ(b.PlayState(), MediaPlayer::kStopped) << "waits paused at its start";
    EXPECT_DOUBLE_EQ(b.CurrentPosition(), 0);
    EXPECT_DOUBLE_EQ(b.Rate(), rate) << "opened at the rate it enters at";
    while (b.PlayState() != MediaPlayer::kPlaying) tick();
    EXPECT_LT(b.CurrentPosition(), 0.1) << "in its lead-in";
    EXPECT_NEAR(b.CurrentPosition(), (a.CurrentPosition() - (30.25 - 0.4 / rate)) * rate, 1e-6)
        << "started between ticks, when its way to its downbeat brings the downbeat to the bar";

    double worstLate = 0;
    for (int n = 0; n < 1600; ++n) {
        tick();
        if (sv.intOtherVolume <= -7000) break;
        const double expected = 0.4 + (a.CurrentPosition() - 30.25) * rate;
        const double errorMs = std::fabs(b.CurrentPosition() - expected) / rate * 1000;
        if (n > 200) {
            worstLate = std::max(worstLate, errorMs);
            EXPECT_NEAR(b.Rate(), rate, 1e-9);
        }
    }
    EXPECT_LT(worstLate, 0.25) << "the one correction took the start's error out";
    EXPECT_NEAR(a.CurrentPosition(), 30.25 + 8 * 1.875, 0.02) << "eight bars";
    ASSERT_EQ(announced.size(), 1);
    EXPECT_EQ(announced[0].to, QLatin1String("b.mp3"));
    EXPECT_TRUE(announced[0].beatMatched);
    EXPECT_LE(std::fabs(announced[0].phaseErrorMs), 0.01);
    tick(3);
    EXPECT_EQ(a.PlayState(), MediaPlayer::kStopped) << "retired as after any fade";
    EXPECT_TRUE(errorLog().isEmpty());
}

// The deck's rate changed after b was opened: a rate changed on a waiting track moves its
// sound, so b is set to its entry rate and put on its downbeat.
TEST_F(BeatMixShow, BeatMatched_ATrackOpenedAtAnotherRateWaitsOnItsDownbeat) {
    grid(track(QStringLiteral("a.mp3"), 100, QStringLiteral("60")).path, "128.0", "0.250",
         "30.250");
    grid(track(QStringLiteral("b.mp3"), 100, QStringLiteral("60")).path, "125.0", "0.400");
    PlayTrack(dj);
    FakePlayer& a = current();
    tick();
    sv.strTempoOffset = QStringLiteral("0.01");
    playUntil("b");
    FakePlayer& b = current();
    EXPECT_DOUBLE_EQ(b.CurrentPosition(), 0.4);
    EXPECT_DOUBLE_EQ(b.Rate(), 128 * 1.01 / 125);
    while (b.PlayState() != MediaPlayer::kPlaying) tick();
    EXPECT_NEAR(b.CurrentPosition() - 0.4, (a.CurrentPosition() - 30.25) / a.Rate() * b.Rate(),
                1e-6)
        << "started between ticks, on the bar";
}

// The sound server takes 20 ms longer to start a sound than the playing track's position
// allows for: a quarter of each error is learnt, so the next mix starts nearer its time.
TEST_F(BeatMixShow, BeatMatched_LearnsTheStartDelayFromTheErrorsItMeasures) {
    for (int number : {1, 2}) player(number).setStartTicks(2);
    grid(track(QStringLiteral("a.mp3"), 100, QStringLiteral("60")).path, "128.0", "0.250",
         "30.250");
    grid(track(QStringLiteral("b.mp3"), 100, QStringLiteral("60")).path, "125.0", "0.400",
         "30.400");
    grid(track(QStringLiteral("c.mp3"), 100, QStringLiteral("60")).path, "126.0", "0.300");
    PlayTrack(dj);
    playUntil("c");
    tick(150);
    ASSERT_EQ(announced.size(), 2);
    EXPECT_NEAR(announced[0].phaseErrorMs, -20, 0.01);
    EXPECT_NEAR(announced[1].phaseErrorMs, -15, 0.01);
}

TEST_F(BeatMixShow, BeatMatched_GlidesBackToTheOwnTempoWhenAsked) {
    setting("BeatMixGlide", "1");
    grid(track(QStringLiteral("a.mp3"), 100, QStringLiteral("60")).path, "128.0", "0.250",
         "30.250");
    grid(track(QStringLiteral("b.mp3"), 100, QStringLiteral("60")).path, "125.0", "0.400");
    PlayTrack(dj);
    playUntil("b");
    FakePlayer& b = current();
    // A bar of 1.875 s is 188 ticks when rounded up, which makes 1504 ticks for the eight bars.
    tick(8 * 188);
    EXPECT_GT(b.Rate(), 1.0) << "the fade is over, the glide has begun";
    // Another 16 s, after which the rate must be exactly 1 and not just near it.
    tick(8 * 200);
    EXPECT_DOUBLE_EQ(b.Rate(), 1.0);
}

// One reason against a beat mix. Each row changes what it needs in an otherwise matching pair: the
// tempo, the file type, the length or the setting.
struct Hindrance {
    const char* name;
    const char* incoming;
    const char* bpm;  // nullptr: no grid
    double duration;
    bool switchedOff;
    // What the controller shows before: the lengths are known only once the next track is open.
    const char* shown;
};

class BeatMixHindrance : public BeatMixShow, public ::testing::WithParamInterface<Hindrance> {};

// Whatever keeps a pair from a beat mix, the next track starts at the usual fade point (40 s,
// which a position of 39.5 s reaches when rounded) at once, and is announced at once as not
// beat-matched.
TEST_P(BeatMixHindrance, NotBeatMatched_TheUsualScheduleRuns) {
    const Hindrance& c = GetParam();
    setting("BeatMix", c.switchedOff ? "0" : "1");
    // The outgoing song has a full grid with a mix-out point at 30.25 s, so starting near 39.5 s
    // shows that this point was not used.
    grid(track(QStringLiteral("a.mp3"), 100, QStringLiteral("60")).path, "128.0", "0.250",
         "30.250");
    const QString b = track(QLatin1String(c.incoming), c.duration).path;
    if (c.bpm) grid(b, c.bpm, "0.400");
    PlayTrack(dj);
    FakePlayer& a = current();
    tick();
    EXPECT_EQ(controller().GetVariable(QStringLiteral("beatMixVar")), QLatin1String(c.shown));
    playUntil("b");
    // One tick of 10 ms is allowed, plus a little for rounding.
    EXPECT_NEAR(a.CurrentPosition(), 39.5, 0.011);
    EXPECT_EQ(current().PlayState(), MediaPlayer::kPlaying);
    EXPECT_EQ(dj.beatMix.phase, BeatMixState::Phase::Idle);
    ASSERT_EQ(announced.size(), 1);
    EXPECT_FALSE(announced[0].beatMatched);
}

// The ten-second song is shorter than the 15 s that eight bars last. The row's name becomes the
// end of the test's name, so names must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, BeatMixHindrance,
    ::testing::Values(Hindrance{"NoGrid", "b.mp3", nullptr, 100, false, "0"},
                      Hindrance{"TemposTooFarApart", "b.mp3", "100.0", 100, false, "0"},
                      Hindrance{"AVideo", "b.mpg", "125.0", 100, false, "0"},
                      Hindrance{"ShorterThanTheFade", "b.mp3", "125.0", 10, false, "1"},
                      Hindrance{"SwitchedOff", "b.mp3", "125.0", 100, true, "0"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BeatMixShow, NotBeatMatched_ASkipStartsTheNextTrackAtOnce) {
    grid(track(QStringLiteral("a.mp3"), 100, QStringLiteral("60")).path, "128.0", "0.250",
         "30.250");
    grid(track(QStringLiteral("b.mp3"), 100).path, "125.0", "0.400");
    PlayTrack(dj);
    // Ten seconds in, long before the mix-out point. The tempos would match, so it is the skip
    // that makes the next track start without waiting for a bar.
    tick(1000);
    PlayNext(dj);
    EXPECT_EQ(sv.strSongTitle, QLatin1String("b"));
    EXPECT_EQ(current().PlayState(), MediaPlayer::kPlaying);
    ASSERT_EQ(announced.size(), 1);
    EXPECT_FALSE(announced[0].beatMatched);
}

}  // namespace
