/*
 * Tests the controls of the deck: volume, time display, play, skip, rewind and stop. The two
 * conversions are checked with tables of inputs, the controls by queueing tracks, pressing them in
 * sequence and looking at the players and shared variables after each press. Several tests press a
 * control in a state where it must do nothing, since what a press does depends on whether the
 * current player is playing, paused, stopped or without a position.
 */
#include <functional>

#include "core/failure.h"
#include "playback/fade.h"
#include "playback_fixture.h"

namespace {

using Deck = PlaybackFixture;

TEST_F(Deck, SetCurrentVolume_FollowsTheSliderAndTheTrackLevel) {
    struct Case {
        const char* level;
        const char* slider;
        int volume;
        int voice;
    };
    // Columns are track level, slider, music volume and voice volume. The voice lies 200 below the
    // music, except at the limits. In the last row it is -11 although the music is held at 0, so
    // the 200 comes off before the music is limited; otherwise it would be -200. Slider 0 is a
    // step to -7500 for both, not the end of the curve, as 0.5 still gives -2500.
    const Case cases[] = {
        {"-200", "48.6", -1400, -1600}, {"-200", "100", -209, -409}, {"0", "100", -10, -210},
        {"", "48.6", -4653, -4853},     {"-200", "0", -7500, -7500}, {"-200", "0.5", -2500, -2700},
        {"400", "100", 0, 0},  // above full volume: held at 0
        {"200", "100", 0, -11},
    };
    for (const Case& c : cases) {
        sv.strTrackVolume = QLatin1String(c.level);
        EXPECT_EQ(SetCurrentVolume(dj, QLatin1String(c.slider)), c.volume)
            << c.level << " at " << c.slider;
        EXPECT_EQ(sv.intVoicePlayerVolume, c.voice) << c.level << " at " << c.slider;
    }
    // An empty level is replaced in the shared variable as well, which is why the loop above sets
    // it anew for each case.
    sv.strTrackVolume.clear();
    SetCurrentVolume(dj, QStringLiteral("48.6"));
    EXPECT_EQ(sv.strTrackVolume, QStringLiteral("-7000"));
}

TEST_F(Deck, ConvertTime_CountsDownToTheFadePointWithSignsPastIt) {
    struct Case {
        int fadePoint;
        double position;
        const char* time;
        const char* button;
    };
    // The time is what is left to the fade point, the button the share already played in percent,
    // cut to a whole number: at 12.5 of 200, 187.5 s are left, shown as 03:07, and 6.25 becomes 6.
    // Past the point both parts round down, so -3.5 s shows as -1:-4, and the button runs beyond
    // 100. 3700 s is 61:40 and shows 01:40.
    const Case cases[] = {
        {200, 12.5, "03:07", "6"}, {200, 199.5, "00:00", "99"}, {60, 63.5, "-1:-4", "105"},
        {100, 0, "01:40", "0"},    {3700, 0, "01:40", "0"},  // minutes wrap at the hour
    };
    player(1).setFileName(file(QStringLiteral("long.mp3"), 4000));
    for (const Case& c : cases) {
        sv.lngFadePoint = c.fadePoint;
        player(1).setCurrentPosition(c.position);
        EXPECT_EQ(ConvertTime(dj), QLatin1String(c.time));
        EXPECT_EQ(controller().GetVariable(QStringLiteral("timeVar")), QLatin1String(c.time));
        EXPECT_EQ(controller().GetVariable(QStringLiteral("scrubber_mc.scrubButton_mc._x")),
                  QLatin1String(c.button));
        // The bar trails the button by 97, so button 6 puts it at -91.
        EXPECT_EQ(controller().GetVariable(QStringLiteral("scrubber_mc.scrubberBar_mc._x")),
                  QString::number(QByteArray(c.button).toInt() - 97));
    }
}

TEST_F(Deck, ConvertTime_WritesOnlyWhenTheTextChangesAndLeavesTheScrubberWhileScrubbing) {
    sv.lngFadePoint = 100;
    player(1).setFileName(file(QStringLiteral("long.mp3"), 4000));
    // 10.2 leaves 89.8 s and 10.6 leaves 89.4 s. Both read 01:29, so the second call has nothing
    // to write.
    player(1).setCurrentPosition(10.2);
    ConvertTime(dj);
    player(1).setCurrentPosition(10.6);
    ConvertTime(dj);
    EXPECT_EQ(controller().writes(QStringLiteral("timeVar")).size(), 1);

    sv.blnScrubbing = true;
    player(1).setCurrentPosition(30);
    ConvertTime(dj);
    EXPECT_EQ(controller().GetVariable(QStringLiteral("timeVar")), QStringLiteral("01:10"));
    EXPECT_EQ(controller().GetVariable(QStringLiteral("scrubber_mc.scrubButton_mc._x")),
              QStringLiteral("10"));
}

TEST_F(Deck, ACurrentPlayerWithoutAPositionShowsNoTime_OnlyPlayStartsTheNextTrack) {
    track(QStringLiteral("a.mp3"), 180);
    track(QStringLiteral("b.mp3"), 180);
    PlayTrack(dj);
    tick(250);
    struct Case {
        const char* how;
        std::function<void(FakePlayer&)> losePosition;
    };
    const Case cases[] = {
        {"nothing loaded", [](FakePlayer& p) { p.setFileName(QString()); }},
        {"failed open",
         [this](FakePlayer& p) {
             p.setFailOnOpen(kPathFileAccessError);
             EXPECT_THROW(p.setFileName(sv.strCurrentTrackPath), Failure);
             p.setFailOnOpen(0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        FakePlayer& stuck = current();
        // Each case starts from a loaded file that has moved on, so that losing the position is a
        // real change. No tick may run in here, because a tick with the position at -1 starts the
        // next track.
        stuck.setFileName(sv.strCurrentTrackPath);
        stuck.advance(100);
        c.losePosition(stuck);
        ASSERT_EQ(stuck.CurrentPosition(), -1);
        // A leftover time, so that 00:00 shows up below only if ConvertTime() writes it.
        controller().SetVariable(QStringLiteral("timeVar"), QStringLiteral("00:10"));
        ConvertTime(dj);
        EXPECT_EQ(controller().GetVariable(QStringLiteral("timeVar")), QStringLiteral("00:00"));
        EXPECT_EQ(controller().GetVariable(QStringLiteral("scrubber_mc.scrubButton_mc._x")),
                  QStringLiteral("0"));
        EXPECT_EQ(controller().GetVariable(QStringLiteral("scrubber_mc.scrubberBar_mc._x")),
                  QStringLiteral("-97"));

        Rewind(dj);
        PlayNext(dj);
        EXPECT_EQ(stuck.CurrentPosition(), -1);
        EXPECT_EQ(sv.strSongTitle, QStringLiteral("a")) << "a skip needs a playing track";
        PlayStop(dj);
        EXPECT_EQ(stuck.CurrentPosition(), -1);
    }
    PlayTrack(dj);
    EXPECT_EQ(sv.strSongTitle, QStringLiteral("b"));
    EXPECT_EQ(current().PlayState(), MediaPlayer::kPlaying);
    EXPECT_TRUE(errorLog().isEmpty());
}

TEST_F(Deck, PlayWhilePlayingPausesAndStopsTheFadingTrack_PlayAgainResumes) {
    track(QStringLiteral("a.mp3"), 180);
    track(QStringLiteral("b.mp3"), 180);
    PlayTrack(dj);
    EXPECT_TRUE(sv.blnAutoMix);
    PlayNext(dj);
    tick(50);
    ASSERT_EQ(other().PlayState(), MediaPlayer::kPlaying);
    const double where = current().CurrentPosition();

    PlayTrack(dj);
    EXPECT_EQ(sv.strUserPaused, QStringLiteral("Yes"));
    EXPECT_EQ(current().PlayState(), MediaPlayer::kPaused);
    EXPECT_EQ(other().PlayState(), MediaPlayer::kStopped);
    tick(30);
    EXPECT_EQ(current().CurrentPosition(), where);

    PlayTrack(dj);
    EXPECT_EQ(sv.strUserPaused, QStringLiteral("No"));
    EXPECT_EQ(current().PlayState(), MediaPlayer::kPlaying);
    EXPECT_EQ(current().CurrentPosition(), where);
    // Four presses and two starts make 6: the first play and the skip count twice, pause and
    // resume once each.
    EXPECT_EQ(refreshes, 6) << "each start publishes the queue, and so does every press";
}

TEST_F(Deck, SkipWhilePausedOrStoppedDoesNothing_SkipPassesAStopMarker) {
    track(QStringLiteral("a.mp3"), 180);
    track(QStringLiteral("b.mp3"), 180);
    PlayTrack(dj);
    PlayTrack(dj);  // pause
    const QString playing = sv.strCurrentTrackPath;
    PlayNext(dj);
    EXPECT_EQ(sv.strCurrentTrackPath, playing);
    PlayStop(dj);
    PlayNext(dj);
    EXPECT_EQ(sv.strCurrentTrackPath, playing);

    sv.strSongTitle = QStringLiteral("Stop Music");
    PlayTrack(dj);
    EXPECT_EQ(sv.strCurrentTrackPath, playing) << "play does not restart from a stop marker";
    // The deck is stopped, as it was when the skip above was refused; the marker in the title is
    // what lets this one through.
    PlayNext(dj);
    EXPECT_EQ(sv.strSongTitle, QStringLiteral("b"));
    EXPECT_EQ(current().PlayState(), MediaPlayer::kPlaying);
}

TEST_F(Deck, Rewind_GoesBackToTheSongStartOnlyWhilePlaying) {
    track(QStringLiteral("a.mp3"), 180).songStart = QStringLiteral("7.5");
    PlayTrack(dj);
    tick(1000);
    // Rewind goes to exactly 7.5, while FadeTheTracks() rounds the song start to a whole second.
    Rewind(dj);
    EXPECT_EQ(current().CurrentPosition(), 7.5);
    tick(100);
    PlayTrack(dj);
    const double paused = current().CurrentPosition();
    Rewind(dj);
    EXPECT_EQ(current().CurrentPosition(), paused);
}

TEST_F(Deck, PlayStateRule_SetsMusicTypeAndKeepsTheUsersPause) {
    const QString video = file(QStringLiteral("clip.mpg"));
    const QString song = file(QStringLiteral("song.MP3"));
    const QString other = file(QStringLiteral("notes.txt"));
    player(1).setFileName(video);
    EXPECT_EQ(dj.MusicType[1], QStringLiteral("VIDEO"));
    player(1).Stop();
    // An extension that is neither audio nor video leaves the type as it was. Letter case does not
    // matter, as song.MP3 shows next.
    player(1).setFileName(other);
    EXPECT_EQ(dj.MusicType[1], QStringLiteral("VIDEO"));
    player(2).setFileName(song);
    EXPECT_EQ(dj.MusicType[2], QStringLiteral("AUDIO"));

    const int raised = t.window(QStringLiteral("frmController")).timesRaised();
    // A pause that strUserPaused does not ask for is undone at once, and the controller and
    // marquee windows come back to the front.
    player(2).Pause();  // a click on the video window
    EXPECT_EQ(player(2).PlayState(), MediaPlayer::kPlaying);
    EXPECT_EQ(t.window(QStringLiteral("frmController")).timesRaised(), raised + 1);
    EXPECT_EQ(t.window(QStringLiteral("frmMarquee")).timesRaised(), 1);

    // With the user's pause in force, loading a file must not set the player going.
    sv.strUserPaused = QStringLiteral("Yes");
    player(1).Stop();
    player(1).setFileName(video);
    EXPECT_EQ(player(1).PlayState(), MediaPlayer::kStopped);
}

TEST_F(Deck, PlayStop_StopsBothAndLeavesMixingOn) {
    track(QStringLiteral("a.mp3"), 180);
    PlayTrack(dj);
    PlayStop(dj);
    EXPECT_EQ(player(1).PlayState(), MediaPlayer::kStopped);
    EXPECT_EQ(player(2).PlayState(), MediaPlayer::kStopped);
    EXPECT_EQ(sv.strUserPaused, QStringLiteral("No"));
    EXPECT_TRUE(sv.blnAutoMix);
    // Mixing is still on, so these ticks run the cross-fade logic against a stopped deck, which
    // must not log an error.
    tick(10);
    EXPECT_TRUE(errorLog().isEmpty());
}

}  // namespace
