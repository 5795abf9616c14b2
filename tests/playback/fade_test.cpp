/*
 * Drives the deck's track changes on fake players and a virtual clock, and checks what they leave
 * in the shared variables, the windows and the side movie. Tests queue tracks with track(), start
 * them with PlayTrack, PlayNext or FadeTheTracks, and let tick() run the show timer, which starts
 * the cross-fade itself at the fade point. A successful start swaps the two deck players: on a
 * fresh fixture the first track lands in ctlPlayer2, and the next one in ctlPlayer with its window
 * frmPlayer. The parameterized tests at the end cover a current player that has lost its position.
 */
#include "playback/fade.h"

#include "core/convert.h"
#include "core/failure.h"
#include "core/shape/create_polygon.h"
#include "core/shape/outlines.h"
#include "playback_fixture.h"

namespace {

using Fade = PlaybackFixture;

// For a long track with SetFade on, the fade point lies 20 seconds before the end, and the
// grab-record second 20 before that: song end 200 gives 180 and 160. An empty song end falls back
// to the duration, where 240.5 rounds to 240 and gives 220. A short track still gets a positive
// fade point, but its grab second can be negative, as with 14 and -6.
TEST_F(Fade, FadePointFollowsTheSongEnd) {
    struct Case {
        const char* songEnd;
        double duration;
        const char* setFade;
        int fadePoint;
        int grabSecond;
    };
    const Case cases[] = {
        {"200", 300, "1", 180, 160}, {"", 240.5, "1", 220, 200}, {"", 240.5, "0", 240, 220},
        {"", 15.2, "1", 14, -6},     {"", 15.2, "0", 34, 14},    {"0", 100, "1", 10, -10},
    };
    int n = 0;
    for (const Case& c : cases) {
        // Written before the fade, because the fixture has already switched SetFade on and the "0"
        // cases must override that.
        t.store().WriteSetting(QStringLiteral("Settings"), QStringLiteral("SetFade"),
                               QLatin1String(c.setFade));
        track(QStringLiteral("t%1.mp3").arg(++n), c.duration, QLatin1String(c.songEnd));
        FadeTheTracks(dj);
        EXPECT_EQ(sv.lngFadePoint, c.fadePoint) << c.songEnd << " / " << c.duration;
        EXPECT_EQ(sv.intGrabRecordSecond, c.grabSecond) << c.songEnd << " / " << c.duration;
        EXPECT_TRUE(sv.strSongEnd.isEmpty());
    }
}

TEST_F(Fade, StartsTheTrackAtItsSongStartUnderItsTargetAndSwapsThePlayers) {
    track(QStringLiteral("a.mp3"), 200).songStart = QStringLiteral("12.5");
    sv.intCurrentVolume = -300;
    FadeTheTracks(dj);
    EXPECT_EQ(dj.objCurrentPlayer, dj.players.ctlPlayer2);
    EXPECT_EQ(dj.objOtherPlayer, dj.players.ctlPlayer);
    EXPECT_EQ(sv.intActivePlayer, 2);
    EXPECT_EQ(current().CurrentPosition(), 12) << "the song start rounds half to even";
    // The swap hands the old player's level over to the "other" side, while the incoming player
    // begins its fade-in at -2000.
    EXPECT_EQ(sv.intOtherVolume, -300);
    EXPECT_EQ(sv.intCurrentVolume, -2000);
    EXPECT_TRUE(sv.blnFading);
    EXPECT_EQ(controller().GetVariable(QStringLiteral("songVar")), QStringLiteral("a"));
    EXPECT_EQ(controller().GetVariable(QStringLiteral("lyricsVar")),
              QStringLiteral("Explicit lyrics: No"));
    EXPECT_EQ(controller().GetVariable(QStringLiteral("positionVar")), QStringLiteral("Artist a"));
    EXPECT_EQ(refreshes, 1);

    // A second change swaps back, so the two players take turns.
    track(QStringLiteral("b.mp3"), 200);
    FadeTheTracks(dj);
    EXPECT_EQ(dj.objCurrentPlayer, dj.players.ctlPlayer);
    EXPECT_EQ(sv.intActivePlayer, 1);
}

// With the queue empty the source returns an empty path. The change is then called off without a
// swap, so player 2, which PlayTrack made current, stays active.
TEST_F(Fade, NoNextTrackStopsMixingAndTheTrackPlaysOn) {
    track(QStringLiteral("a.mp3"), 200);
    PlayTrack(dj);
    ASSERT_TRUE(sv.blnAutoMix);
    FadeTheTracks(dj);
    EXPECT_FALSE(sv.blnAutoMix);
    EXPECT_EQ(current().PlayState(), MediaPlayer::kPlaying);
    EXPECT_EQ(sv.intActivePlayer, 2);
}

TEST_F(Fade, AFailedStartEmptiesTheRecentRingAndTriesOnce) {
    // Pushed directly instead of through track(), which would create the file; here the open has
    // to fail.
    upcoming.push_back({t.musicRoot() + QStringLiteral("/gone.mp3"), QStringLiteral("gone")});
    track(QStringLiteral("b.mp3"), 200);
    sv.arrRecentSongs[3] = QStringLiteral("x");
    sv.intRecentIndex = 4;
    FadeTheTracks(dj);
    EXPECT_EQ(sv.strSongTitle, QStringLiteral("b"));
    EXPECT_EQ(current().PlayState(), MediaPlayer::kPlaying);
    EXPECT_TRUE(sv.arrRecentSongs[3].isEmpty());
    EXPECT_EQ(sv.intRecentIndex, 0);

    // Two missing files in a row use up the first try and the single retry, so the Failure reaches
    // the caller.
    upcoming.push_back({t.musicRoot() + QStringLiteral("/gone1.mp3"), QStringLiteral("1")});
    upcoming.push_back({t.musicRoot() + QStringLiteral("/gone2.mp3"), QStringLiteral("2")});
    EXPECT_THROW(FadeTheTracks(dj), Failure);
}

TEST_F(Fade, VideoAfterVideo_NewVideoCutOverTheOldOne) {
    sv.blnShowDJ = true;
    track(QStringLiteral("one.mpg"), 200);
    track(QStringLiteral("two.mpg"), 200);
    PlayTrack(dj);
    t.fakes().random.script({0.3});  // cut-out 2
    PlayNext(dj);
    EXPECT_TRUE(sv.blnVideoMode);
    EXPECT_FALSE(sv.blnScreenChangePending);
    EXPECT_FALSE(t.movie(QStringLiteral("swfPlayer")).Visible());
    EXPECT_FALSE(t.movie(QStringLiteral("swfPlayer2")).Visible());
    // PlayTrack put the first video in player 2, so the second one arrives in player 1 and its
    // window.
    MemoryWindow& incoming = t.window(QStringLiteral("frmPlayer"));
    MemoryWindow& outgoing = t.window(QStringLiteral("frmPlayer2"));
    for (MemoryWindow* window : {&incoming, &outgoing}) {
        EXPECT_TRUE(window->Visible());
        EXPECT_EQ(window->Left(), 0);
        // The screen is 1024 by 768 pixels at 15 twips each, which makes 15360 by 11520.
        EXPECT_EQ(window->Width(), 15360);
        EXPECT_EQ(window->Height(), 11520);
    }
    EXPECT_EQ(player(1).Width(), 15360);
    EXPECT_EQ(incoming.Region(), PolygonTable(dj, cutoutOutline(2), 0, 0, true));
    EXPECT_EQ(incoming.timesRaised(), 1);
    // The old video keeps the full-screen outline, 5 pixels down, beneath the raised window, so it
    // fills the area outside the cut-out.
    EXPECT_EQ(outgoing.Region(), PolygonTable(dj, fullScreenOutline(1024, 768), 5, 0, false));
}

// The delay is measured in song position: a song start of 10 puts the appearance just past 14
// seconds.
TEST_F(Fade, VideoAfterAudio_WindowAppearsFourSecondsAfterTheSongStart) {
    sv.blnShowDJ = true;
    track(QStringLiteral("a.mp3"), 200);
    track(QStringLiteral("v.mpg"), 200).songStart = QStringLiteral("10");
    PlayTrack(dj);
    PlayNext(dj);
    EXPECT_TRUE(sv.blnVideoMode);
    EXPECT_TRUE(sv.blnScreenChangePending);
    EXPECT_TRUE(sv.blnSkipIdleRemark);
    EXPECT_EQ(side().Movie(), sv.strGraphicsPath + QStringLiteral("ScreenOpen.swf"));
    EXPECT_FALSE(side().looping());
    EXPECT_TRUE(side().playing());

    MemoryWindow& window = t.window(QStringLiteral("frmPlayer"));
    double before = current().CurrentPosition();
    // The variable before holds the position ahead of the latest tick, so the two checks after the
    // loop pin the appearance to the tick that passes 14 seconds. The bound of 20 ends the loop if
    // the window never shows.
    while (!window.Visible() && current().CurrentPosition() < 20) {
        before = current().CurrentPosition();
        tick();
    }
    EXPECT_LE(before, 14.0);
    EXPECT_GT(current().CurrentPosition(), 14.0);
    EXPECT_FALSE(t.window(QStringLiteral("frmPlayer2")).Visible());
    EXPECT_EQ(side().FrameNum(), 21);
    EXPECT_FALSE(sv.blnScreenChangePending);
    // The framed player starts 4875 twips in from the right edge, at 10485 twips or 699 pixels;
    // its top of 1920 twips is 128 pixels.
    EXPECT_EQ(window.Left(), 15360 - 4875);
    EXPECT_EQ(window.Top(), 1920);
    EXPECT_EQ(window.Region(), PolygonTable(dj, framedPlayerOutline(), 5, 0, false));
    EXPECT_EQ(player(1).Left(), 450);
    EXPECT_FALSE(player(1).showControls());
    EXPECT_TRUE(errorLog().isEmpty());
}

TEST_F(Fade, AudioAfterVideo_WindowsCloseOnceTheScreenMovieIsPastFrame18) {
    sv.blnShowDJ = true;
    track(QStringLiteral("v.mpg"), 200);
    track(QStringLiteral("a.mp3"), 200);
    PlayTrack(dj);
    // Set by hand, so that the hiding checked below is a real change whatever state the start left
    // the window in.
    t.window(QStringLiteral("frmPlayer2")).setVisible(true);
    PlayNext(dj);
    EXPECT_FALSE(sv.blnVideoMode);
    EXPECT_TRUE(sv.blnScreenChangePending);
    EXPECT_EQ(side().Movie(), sv.strGraphicsPath + QStringLiteral("ScreenClose.swf"));
    // The movie's frame decides the close, not a count of ticks: five ticks leave the window up,
    // then frame 19, the first past 18, lets the next tick hide it and move the movie to frame 21.
    tick(5);
    EXPECT_TRUE(t.window(QStringLiteral("frmPlayer2")).Visible());
    side().setFrameNum(19);
    tick();
    EXPECT_FALSE(t.window(QStringLiteral("frmPlayer2")).Visible());
    EXPECT_FALSE(sv.blnScreenChangePending);
    EXPECT_EQ(side().FrameNum(), 21);
}

TEST_F(Fade, OutgoingVideoEnded_SwitchesTheNewVideoToFullScreenOnce) {
    sv.blnShowDJ = true;
    track(QStringLiteral("one.mpg"), 200);
    track(QStringLiteral("two.mpg"), 200);
    PlayTrack(dj);
    PlayNext(dj);
    // Long enough for the outgoing video to fade out completely and stop.
    tick(1100);
    EXPECT_TRUE(sv.blnVideoSwitched);
    MemoryWindow& incoming = t.window(QStringLiteral("frmPlayer"));
    EXPECT_EQ(incoming.Width(), 15360);
    // The old window is parked at 31720 twips, beyond the right edge of a screen 15360 wide.
    EXPECT_EQ(t.window(QStringLiteral("frmPlayer2")).Left(), 2 * 15360 + 1000);
    EXPECT_EQ(incoming.Region(), PolygonTable(dj, fullScreenOutline(1024, 768), 5, 0, false));
    EXPECT_EQ(other().PlayState(), MediaPlayer::kStopped);
    // Without a next track there is nothing for the idle player to open ahead, so it ends up
    // unloaded and at the silent level.
    EXPECT_TRUE(other().FileName().isEmpty()) << "the queue was empty";
    EXPECT_EQ(other().Volume(), -7000);
}

TEST_F(Fade, Transitions_ClipAtFadePointMinusTwoOnlyWhenSwitchedOn) {
    // Opening for writing creates empty files, so the clips exist on disk when the voice player is
    // asked for one.
    QFile(sv.strWordsPath + QStringLiteral("swish.wav")).open(QIODevice::WriteOnly);
    QFile(sv.strWordsPath + QStringLiteral("zip.wav")).open(QIODevice::WriteOnly);
    sv.arrTransitionClips = {{QStringLiteral("swish.wav"), {}}, {QStringLiteral("zip.wav"), {}}};
    // The list and its count are separate fields, so a test that changes one has to change the
    // other.
    sv.intTransitionCount = 2;
    FakePlayer& voice = t.player(QStringLiteral("ctlPlayer3"));

    // The clip's draw is the only one: no camera glides and no idle remarks in between.
    dj.procedures.SetNewFlashCoordinates = [](int, int, int) {};
    sv.intIdlePeriodTicks = 100000;
    track(QStringLiteral("a.mp3"), 100, QStringLiteral("40"));  // fade point 20
    track(QStringLiteral("b.mp3"), 100, QStringLiteral("40"));
    PlayTrack(dj);
    // The draw is spread over the two clips: 0.6 times 2 is 1.2, which picks index 1, zip.wav.
    t.fakes().random.script({0.6});
    while (!sv.blnTransitionPlayed) tick();
    EXPECT_EQ(roundHalfEven(current().CurrentPosition()), 18);
    EXPECT_EQ(voice.opened(), QStringList{sv.strWordsPath + QStringLiteral("zip.wav")});
    EXPECT_TRUE(sv.blnRecordGrabbed) << "grab-record second 0 comes at once";

    setting("SetTransitions", "0");
    while (sv.strSongTitle == QStringLiteral("a")) tick();
    // Brings b to about 19 seconds, past its clip point of 18 but short of its fade point of 20.
    // With the setting off the flag stays false and the voice player opens nothing more.
    tick(1900);
    EXPECT_FALSE(sv.blnTransitionPlayed);
    EXPECT_TRUE(sv.blnRecordGrabbed);
    EXPECT_EQ(voice.opened().size(), 1);

    sv.intTransitionCount = 0;
    sv.arrTransitionClips.clear();
    setting("SetTransitions", "1");
    // The clip point only has to be passed, not hit exactly, so switching the setting on late
    // still plays the scene.
    tick(10);
    EXPECT_TRUE(sv.blnTransitionPlayed) << "an empty pack still plays the scene";
    EXPECT_TRUE(errorLog().isEmpty());
}

// Song end 25 puts the fade point at 5. The ticks run past that and past the duration of 30, yet b
// stays queued: the marker ignores its song end, and only PlayNext moves the show on.
TEST_F(Fade, AStopMarkerPlaysToItsEndAndTheShowWaits) {
    track(QStringLiteral("a.mp3"), 30, QStringLiteral("25"));
    track(QStringLiteral("b.mp3"), 100);
    PlayTrack(dj);
    // The title alone makes the track a stop marker. It is set after the start, because
    // nextTrack() fills it from the queue.
    sv.strSongTitle = QStringLiteral("Stop Music");
    tick(3500);
    EXPECT_EQ(upcoming.size(), 1U);
    EXPECT_EQ(current().PlayState(), MediaPlayer::kStopped);
    EXPECT_EQ(current().CurrentPosition(), 30);
    PlayNext(dj);
    EXPECT_EQ(sv.strSongTitle, QStringLiteral("b"));
}

TEST_F(Fade, AnErrorInTheCrossFadeIsLoggedAndTriedAgainOnTheNextTick) {
    track(QStringLiteral("a.mp3"), 100, QStringLiteral("30"));
    PlayTrack(dj);
    // Stops shortly before the fade point of 10. The missing files must be queued before it, since
    // an empty queue there would switch mixing off instead of raising an error. Queued after the
    // start, they leave strNextTrackPath empty, so the idle player does not open them ahead.
    tick(940);
    for (const char* name : {"g1.mp3", "g2.mp3", "g3.mp3", "g4.mp3"})
        upcoming.push_back({t.musicRoot() + QLatin1Char('/') + QLatin1String(name), {}});
    while (errorLog().isEmpty() && current().CurrentPosition() < 20) tick();
    // A failed cross-fade uses two files, the try and its retry, but logs one line: g1 and g2 give
    // the first entry, g3 and g4 the second.
    EXPECT_EQ(errorLog(), QStringList{QStringLiteral("File not found - 53")});
    sv.intPulseTicks = 0;
    const int pulse = sv.intPulseTicks;
    tick();
    EXPECT_EQ(errorLog().size(), 2);
    // The pulse still counts in a tick whose cross-fade fails, so the error does not cost the show
    // its tick.
    EXPECT_EQ(sv.intPulseTicks, pulse + 1);
    EXPECT_TRUE(upcoming.empty());

    track(QStringLiteral("b.mp3"), 100);
    tick();
    EXPECT_EQ(sv.strSongTitle, QStringLiteral("b"));
    EXPECT_EQ(errorLog().size(), 2);
}

}  // namespace

namespace {

// One way for the current player to lose its position, with or without a stop marker. The name
// becomes the suffix of the generated test name, so it must be unique and alphanumeric.
struct LostPosition {
    const char* name;
    bool failedOpen;  // otherwise its file was taken away
    bool stopMarker;
};

class CrossFadeWithoutPosition : public PlaybackFixture,
                                 public ::testing::WithParamInterface<LostPosition> {};

// A current player that reports no position (-1) has nothing left to play: the next track
// starts on the next tick, long before the fade point, unless a stop marker is current.
TEST_P(CrossFadeWithoutPosition, StartsTheNextTrackAtOnceUnlessAStopMarkerIsCurrent) {
    const LostPosition& c = GetParam();
    track(QStringLiteral("a.mp3"), 180);
    track(QStringLiteral("b.mp3"), 180);
    PlayTrack(dj);
    tick(300);
    // Bound to the player object, not to its role, so it still names the same player after the
    // swap has made it other().
    FakePlayer& lost = current();
    if (c.stopMarker) sv.strSongTitle = QStringLiteral("Stop Music");
    if (c.failedOpen) {
        // Even reopening the path already loaded must drop the old position when the open fails.
        lost.setFailOnOpen(kPathFileAccessError);
        EXPECT_THROW(lost.setFileName(sv.strCurrentTrackPath), Failure);
    } else {
        lost.setFileName(QString());
    }
    ASSERT_EQ(lost.CurrentPosition(), -1);

    tick();
    if (c.stopMarker) {
        tick(300);
        EXPECT_EQ(&current(), &lost);
        EXPECT_EQ(upcoming.size(), 1U);
        EXPECT_FALSE(sv.blnRecordGrabbed);
        EXPECT_FALSE(sv.blnTransitionPlayed);
    } else {
        EXPECT_EQ(sv.strSongTitle, QStringLiteral("b"));
        EXPECT_EQ(&other(), &lost);
        EXPECT_EQ(current().PlayState(), MediaPlayer::kPlaying);
        // This is already b's fade point, its duration of 180 less 20.
        EXPECT_EQ(sv.lngFadePoint, 160);
        // The fade runs its course; the player without a file is left as it is.
        tick(1200);
        EXPECT_FALSE(sv.blnFading);
        EXPECT_EQ(sv.intOtherVolume, -7000);
        EXPECT_EQ(lost.CurrentPosition(), -1);
        EXPECT_EQ(lost.PlayState(), MediaPlayer::kStopped);
        EXPECT_EQ(sv.strSongTitle, QStringLiteral("b"));
    }
    EXPECT_TRUE(errorLog().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Fade, CrossFadeWithoutPosition,
                         ::testing::Values(LostPosition{"Unloaded", false, false},
                                           LostPosition{"FailedOpen", true, false},
                                           LostPosition{"UnloadedStopMarker", false, true},
                                           LostPosition{"FailedOpenStopMarker", true, true}),
                         [](const ::testing::TestParamInfo<LostPosition>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
