/*
 * Checks what SaySomething does with a named clip and with an idle remark, and what TalkCheck does
 * once a video has played for a while. A name ending in ".wav" is spoken on the voice player while
 * the music dips; other text, or none, picks one of the enabled animations and needs an idle DJ.
 * Results are read from the fakes: scene numbers written to the stage, files opened, volume writes
 * and window regions. A talk ends only through later ticks, so tests that follow one to its end
 * must keep ticking.
 */
#include "show/speech.h"

#include <QDir>
#include <QRect>
#include <map>

#include "core/failure.h"
#include "core/settings_keys.h"
#include "playback/video_windows.h"
#include "show/stage.h"
#include "show_fixture.h"

namespace {

// Gives the volumes distinct values, so that a check can tell the voice level, the music level and
// the dip apart, and shows both deck windows, so that hiding one of them can be noticed.
class Speech : public ShowFixture {
protected:
    Speech() {
        sv.intActivePlayer = 1;
        sv.intCurrentVolume = -200;
        sv.intVoicePlayerVolume = -700;
        window("frmPlayer").setVisible(true);
        window("frmPlayer2").setVisible(true);
    }

    // Replaces the list in sv and leaves the settings store alone. With one key in it the random
    // pick has a single outcome, so a test need not script the draw.
    void enableOnly(std::initializer_list<QString> keys) {
        sv.arrAnimations.clear();
        for (const QString& key : keys) sv.arrAnimations.append({key, QStringLiteral("1")});
    }
};

TEST_F(Speech, AClipDipsTheMusicForOneTickAndTheDJTalks) {
    playMusic();
    const QString path = clip(QStringLiteral("Party.WAV"));
    tick();
    // Drops the writes made while the track started, so the list compared at the end holds just
    // the dip and the return.
    music().clearVolumeWrites();
    SaySomething(dj, QStringLiteral("Party.WAV"));
    EXPECT_EQ(voice().FileName(), path);
    EXPECT_EQ(voice().Volume(), -700);
    EXPECT_EQ(voice().PlayState(), MediaPlayer::kPlaying);
    EXPECT_TRUE(sv.blnDJTalking);
    // The dip is 1500 below the current volume: -200 - 1500 = -1700. The clip keeps its own level
    // of -700.
    EXPECT_EQ(music().Volume(), -1700);
    EXPECT_EQ(scenes(), QStringList{QStringLiteral("2")});
    EXPECT_FALSE(window("frmPlayer").Region().isEmpty()) << "cut out around the DJ";
    // Deck 1 is the active player, so its window is cut and the other one is hidden; the test
    // without music shows the reverse for deck 2.
    EXPECT_FALSE(window("frmPlayer2").Visible());
    tick();
    EXPECT_EQ(music().Volume(), -200) << "back after one tick";
    EXPECT_EQ(music().volumeWrites(), (QList<int>{-1700, -200}));
}

// The cut lets the DJ be seen through a video on the whole screen; one in its small frame beside
// him is left in it, through the talk and after it.
TEST_F(Speech, ATalkCutsAWholeScreenVideoButLeavesAFramedOneInItsFrame) {
    playMusic();
    clip(QStringLiteral("Party.wav"), 0.5);
    ShapePlayers(dj);
    MemoryWindow& video = window("frmPlayer");
    const QList<QPoint> frame = video.Region();
    const QRect placed(video.Left(), video.Top(), video.Width(), video.Height());
    SaySomething(dj, QStringLiteral("Party.wav"));
    ASSERT_TRUE(sv.blnDJTalking);
    EXPECT_EQ(video.Region(), frame);
    // The clip lasts half a second, about 50 ticks. The limit of 200 keeps a talk that never ends
    // from hanging the run, and the assertion after the loop reports it.
    for (int ticks = 0; sv.blnDJTalking && ticks < 200; ++ticks) tick();
    ASSERT_FALSE(sv.blnDJTalking);
    EXPECT_EQ(video.Region(), frame) << "the talk's end opened the frame up";
    EXPECT_EQ(QRect(video.Left(), video.Top(), video.Width(), video.Height()), placed);

    // Goes from the frame to the whole screen. The region is read again afterwards, because the
    // end of the talk has to restore this one and not the frame.
    VideoSwitch(dj);
    const QList<QPoint> whole = video.Region();
    SaySomething(dj, QStringLiteral("Party.wav"));
    EXPECT_NE(video.Region(), whole) << "cut out around the DJ";
    for (int ticks = 0; sv.blnDJTalking && ticks < 200; ++ticks) tick();
    EXPECT_EQ(video.Region(), whole);
}

// A clip that takes 30 ticks to open (a slow disk): the show goes on meanwhile, the DJ talks on,
// and the music dips for one tick when the clip really starts.
TEST_F(Speech, AClipSlowToOpenStartsOnceOpenAndTheDipFollowsItsStart) {
    playMusic();
    const QString path = clip(QStringLiteral("Party.wav"));
    voice().setPreloadTicks(30);
    tick();
    music().clearVolumeWrites();
    SaySomething(dj, QStringLiteral("Party.wav"));
    EXPECT_NE(voice().PlayState(), MediaPlayer::kPlaying);
    EXPECT_TRUE(music().volumeWrites().isEmpty()) << "dipped before the clip sounds";
    int ticks = 0;
    for (; voice().PlayState() != MediaPlayer::kPlaying && ticks < 100; ++ticks) {
        EXPECT_TRUE(sv.blnDJTalking) << "tick " << ticks;
        tick();
    }
    EXPECT_EQ(ticks, 30);
    // One entry means that the ticks spent waiting did not open the file again.
    EXPECT_EQ(voice().opened(), QStringList{path});
    EXPECT_EQ(voice().Volume(), -700);
    EXPECT_EQ(scenes(), QStringList{QStringLiteral("2")}) << "the DJ stopped talking early";
    EXPECT_EQ(music().Volume(), -1700);
    tick();
    EXPECT_EQ(music().Volume(), -200) << "back after one tick";
    EXPECT_EQ(music().volumeWrites().count(-1700), 1);
}

// Found unplayable at once or only after a slow open, a clip ends the same way: in a shrug.
TEST_F(Speech, AClipThatCannotBeOpenedEndsInAShrugWhenEverThatIsFound) {
    playMusic();
    const QString path = clip(QStringLiteral("Broken.wav"));
    voice().setFailureFor(path, kPathFileAccessError);
    for (int openTicks : {0, 30}) {
        SCOPED_TRACE(openTicks);
        voice().setPreloadTicks(openTicks);
        // Cleared in each round, or the shrug of the first would satisfy the check in the second.
        stage().clearLog();
        SaySomething(dj, QStringLiteral("Broken.wav"));
        // Runs one tick past the open, so a failure found only when the open completes is handled
        // too.
        tick(openTicks + 1);
        // Must stop the test here, since last() may not be called on an empty list.
        ASSERT_FALSE(scenes().isEmpty());
        EXPECT_EQ(scenes().last(), QStringLiteral("6"));
        EXPECT_FALSE(sv.blnDJTalking);
        EXPECT_NE(voice().PlayState(), MediaPlayer::kPlaying);
    }
}

TEST_F(Speech, WithoutMusicTheDJStillTalksButNothingSounds) {
    clip(QStringLiteral("Party.wav"));
    sv.intActivePlayer = 2;
    SaySomething(dj, QStringLiteral("Party.wav"));
    // No track was started, so the clip is never handed to the voice player and the talking flag
    // stays down, though scene 2 is still sent.
    EXPECT_TRUE(voice().opened().isEmpty());
    EXPECT_FALSE(sv.blnDJTalking);
    EXPECT_EQ(scenes(), QStringList{QStringLiteral("2")});
    EXPECT_FALSE(window("frmPlayer2").Region().isEmpty());
    EXPECT_FALSE(window("frmPlayer").Visible());
}

TEST_F(Speech, AnIdleRemarkWaitsForAnIdleDJ) {
    playMusic();
    enableOnly({QStringLiteral("ZibDefault")});
    // The DJ is busy, so both calls must return without a scene, a shot or a volume write; the
    // remark is dropped, not queued.
    sv.blnDJIdle = false;
    music().clearVolumeWrites();
    SaySomething(dj, QString());
    SaySomething(dj, QStringLiteral("Shout"));  // no ".wav": a remark too
    EXPECT_TRUE(stage().log().isEmpty());
    EXPECT_TRUE(music().volumeWrites().isEmpty());
}

TEST_F(Speech, EachAnimationDoesItsSceneAndShot) {
    const struct {
        QString key;
        const char* scene;
        int zoom;  // 1024: the camera stays
    } cases[] = {
        {kZibDefaultKey, "1", 1024},   {kZibRemoteKey, "1", 1024},
        {kZibEatChipsKey, "12", 1024}, {kZibGrabRecordKey, "5", 1024},
        {kZibDrinkSodaKey, "8", 1024}, {kZibTakeShotKey, "9", 1024},
        {kZibWaveKey, "4", 600},       {kZibScratchKey, "3", 480},
        {kZibPagerKey, "7", 460},
    };
    playMusic();
    for (const auto& c : cases) {
        stage().clearLog();
        // Reset in each round, so a shot left by the previous case cannot pass for this one's. For
        // the cases that expect 1024 it shows that no new shot was set.
        sv.intZoomTargetWidth = 1024;
        enableOnly({c.key});
        sv.blnDJIdle = true;
        SaySomething(dj, QString());
        EXPECT_EQ(scenes(), QStringList{QLatin1String(c.scene)}) << c.key.toStdString();
        EXPECT_EQ(sv.intZoomTargetWidth, c.zoom) << c.key.toStdString();
        EXPECT_EQ(music().Volume(), sv.intCurrentVolume);
    }
}

// The enabled entry stands between two disabled ones, so a pick that ignored the values would soon
// show another scene in 30 rounds.
TEST_F(Speech, OnlyTheDefaultEnabledGivesSceneOneEveryTime) {
    sv.arrAnimations = {{kZibWaveKey, QStringLiteral("0")},
                        {kZibDefaultKey, QStringLiteral("1")},
                        {kZibScratchKey, QStringLiteral("0")}};
    playMusic();
    for (int i = 0; i < 30; ++i) {
        sv.blnDJIdle = true;
        SaySomething(dj, QString());
    }
    EXPECT_EQ(scenes(), QStringList(30, QStringLiteral("1")));
}

TEST_F(Speech, AShoutOutSpreadsOverTheVoicePack) {
    const QStringList names = {QStringLiteral("A.wav"), QStringLiteral("B.wav"),
                               QStringLiteral("C.wav")};
    for (const QString& name : names) {
        clip(name);
        sv.arrVoiceClips.append({name, QString()});
    }
    // The count is kept apart from the list and has to match the three clips added by hand.
    sv.intVoiceCount = 3;
    enableOnly({kZibShoutOutsKey});
    playMusic();
    std::map<QString, int> spoken;
    // No tick runs between the remarks, so each call replaces the clip just begun, and the
    // player's file name tells which one was picked.
    for (int i = 0; i < 600; ++i) {
        sv.blnDJIdle = true;
        SaySomething(dj, QString());
        ++spoken[voice().FileName().section(u'/', -1)];
    }
    for (const QString& name : names) {
        // An even spread gives 200 of 600 to each name. The margin of 50 is over four standard
        // deviations (about 11.5), so chance alone rarely breaks it.
        EXPECT_GT(spoken[name], 150) << name.toStdString();
        EXPECT_LT(spoken[name], 250) << name.toStdString();
    }
    EXPECT_EQ(sv.intZoomTargetWidth, 400);
    EXPECT_EQ(scenes().count(QStringLiteral("2")), 600);
}

TEST_F(Speech, TroubleEndsInAShrug) {
    playMusic();
    const struct {
        const char* what;
        std::function<void()> arrange;
    } cases[] = {
        {"empty voice pack", [&] { enableOnly({kZibShoutOutsKey}); }},
        {"no animations", [&] { sv.arrAnimations.clear(); }},
        {"nothing enabled",
         [&] {
             sv.arrAnimations = {{kZibWaveKey, QStringLiteral("0")}};
         }},
        {"no effect videos", [&] { enableOnly({kZibEffectKey}); }},
    };
    for (const auto& c : cases) {
        stage().clearLog();
        c.arrange();
        sv.blnDJIdle = true;
        // Raised beforehand, so that finding it down afterwards proves the shrug ended the talk.
        sv.blnDJTalking = true;
        SaySomething(dj, QString());
        EXPECT_EQ(scenes(), QStringList{QStringLiteral("6")}) << c.what;
        EXPECT_FALSE(sv.blnDJTalking) << c.what;
    }
    // An empty list or pack is an expected state: it leads to the shrug but leaves no entry in the
    // error log.
    EXPECT_TRUE(errorLog().isEmpty());
}

// An empty animation list leads to the shrug, and the draws then choose an effect clip to go with
// it. The horn opens although no track is playing, unlike a spoken clip.
TEST_F(Speech, WithMoreWordsTheShrugMaySoundAnEffect) {
    setting(kCharacterWordsSection, kShoutOutsKey, QStringLiteral("1"));
    const QString horn = clip(QStringLiteral("Horn.wav"));
    sv.arrFXClips = {{QStringLiteral("Horn.wav"), QString()}};
    sv.intFXCount = 1;
    sv.arrAnimations.clear();
    sv.blnDJIdle = true;
    random().script({0.9, 0.2, 0.0});  // c = 1, d = 1 (an effect), e = 0
    SaySomething(dj, QString());
    EXPECT_EQ(voice().opened(), QStringList{horn});
    EXPECT_EQ(scenes(), QStringList{QStringLiteral("6")});
}

TEST_F(Speech, AnIdleEffectStartsOnlyWithoutVideoOrEffect) {
    QDir(t.appPath()).mkpath(QStringLiteral("Effects"));
    QFile(t.appPath() + QStringLiteral("/Effects/Lights.mpg")).open(QIODevice::WriteOnly);
    // The list starts with a blank entry that the count leaves out: one effect, found at index 1.
    sv.arrEffects = {QString(), QStringLiteral("Lights.mpg")};
    sv.intEffectCount = 1;
    enableOnly({kZibEffectKey});
    // The refused case comes first, because the second one leaves an effect entering.
    for (bool video : {true, false}) {
        sv.blnVideoMode = video;
        sv.blnDJIdle = true;
        SaySomething(dj, QString());
        EXPECT_EQ(sv.blnEffectEntering, !video);
    }
    // An effect held back by a video ends silently, without the shrug that an empty effect list
    // gets.
    EXPECT_TRUE(stage().log().isEmpty());
}

// The audio files at 40 seconds show that time alone does not switch, the videos at 14 that the
// kind alone does not either. The capital endings check that case is ignored.
TEST_F(Speech, TalkCheckSwitchesOnlyAVideoOfAnyKindAfterFifteenSeconds) {
    const struct {
        const char* file;
        double position;
        bool switched;
    } cases[] = {
        {"song.mp3", 40, false},  {"song.flac", 40, false},  {"clip.mpg", 14, false},
        {"clip.MPG", 15.5, true}, {"clip.mp4", 14, false},   {"clip.mp4", 15.5, true},
        {"clip.MKV", 15.5, true}, {"clip.webm", 15.5, true},
    };
    sv.blnShowDJ = true;
    for (const auto& c : cases) {
        sv.blnVideoSwitched = false;
        sv.strSongStart.clear();
        const QString path = t.musicRoot() + QLatin1Char('/') + QLatin1String(c.file);
        QFile(path).open(QIODevice::WriteOnly);
        music().setFileName(path);
        music().setCurrentPosition(c.position);
        // Emptied in each round, so that finding marquee.swf loaded afterwards proves this call
        // did it.
        t.movie(QStringLiteral("swfMarquee")).setMovie(QString());
        TalkCheck(dj);
        EXPECT_EQ(sv.strSongStart, QStringLiteral("0"));
        EXPECT_EQ(sv.blnVideoSwitched, c.switched) << c.file;
        EXPECT_EQ(t.movie(QStringLiteral("swfMarquee")).Movie() ==
                      sv.strGraphicsPath + QStringLiteral("marquee.swf"),
                  c.switched);
    }
    EXPECT_TRUE(window("frmMarquee").Visible());
    // The screen is 15360 by 11520 twips, 1024 by 768 pixels at 15 twips each. The marquee starts
    // 3500 twips from the right edge, and its bottom lies 225 pixels, 3375 twips, above the lower
    // one.
    EXPECT_EQ(window("frmMarquee").Left(), 15360 - 3500);
    EXPECT_EQ(window("frmMarquee").Top(), 11520 - 225 * 15 - window("frmMarquee").Height())
        << "standing on the docked controller";
}

}  // namespace
