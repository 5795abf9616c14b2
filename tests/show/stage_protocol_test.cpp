/*
 * Checks the traffic between the show and its stage movie in both directions. Going out,
 * SetAnimation, LaunchEffect and KillEffect are called and the logs and states of the fake hosts
 * are read back. Coming in, commands go straight to swfNewGrooza_FSCommand and swfPulse_FSCommand
 * as if a movie had just sent them. The order of commands matters, because swfOpenPanel,
 * swfBGChange and Save change what a later StoreXML does.
 */
#include <QDir>

#include "core/failure.h"
#include "core/settings_keys.h"
#include "settings/presets.h"
#include "show/stage.h"
#include "show_fixture.h"

namespace {

using StageProtocol = ShowFixture;

// The lone %1 is the background index, the one field the storing tests vary: arg(0) gives a record
// with background zero, arg(3) one that names background 3.
const QString kRecord = QStringLiteral(
    "<DJ lastSaved='Sun Dec 13 16:00:00 GMT+0000 2026'><hairColor>1</hairColor>"
    "<hairStyle>2</hairStyle><eyeColor>3</eyeColor><glassesStyle>0</glassesStyle>"
    "<clothesStyle>1</clothesStyle><logoIndex>-1</logoIndex><beardStyle>0</beardStyle>"
    "<beardColor>4</beardColor><backgroundIndex>%1</backgroundIndex><shirtColor>5</shirtColor>"
    "<skinColor>6</skinColor><sleeveColor>7</sleeveColor><jerseyNumber>8</jerseyNumber></DJ>");

TEST_F(StageProtocol, ScenesOutsideOneToTwelveDoNothing) {
    // 0 and 13 sit right beside the valid range, -1 and 100 well outside it. The cast lets such
    // numbers through as a Scene, so SetAnimation itself has to turn them away.
    for (int scene : {0, 13, -1, 100})
        SetAnimation(dj, static_cast<Scene>(scene), QStringLiteral("hi"));
    // The whole log must be empty, so a refused scene may not leave its text behind on the stage
    // either.
    EXPECT_TRUE(stage().log().isEmpty());
    for (int scene = 1; scene <= 12; ++scene)
        SetAnimation(dj, static_cast<Scene>(scene), QString());
    EXPECT_EQ(scenes().size(), 12);
}

TEST_F(StageProtocol, TheRecordSleeveShowsArtistThenTheQuotedTitle) {
    sv.strNextArtist = QStringLiteral("Daft Robots");
    sv.strNextTitle = QStringLiteral("One More Time");
    SetAnimation(dj, Scene::GrabRecord, QString());
    // The log is compared as a whole, so the order counts too: the sleeve text is in place before
    // scene 5 starts. The carriage return puts the quoted title on a line below the artist.
    EXPECT_EQ(stage().log(),
              (QStringList{
                  QStringLiteral("SetVariable _level0.recordText=Daft Robots\r\"One More Time\""),
                  QStringLiteral("SetVariable _level0.sceneIndex=5")}));
}

TEST_F(StageProtocol, ThePagerShowsTheGivenTextOrADrawnMessage) {
    SetAnimation(dj, Scene::Pager, QString());
    EXPECT_EQ(stage().GetVariable(QStringLiteral("_level0.pagerText")), QString())
        << "no messages: the text stays";
    EXPECT_EQ(scenes(), QStringList{QStringLiteral("7")}) << "the scene starts all the same";

    sv.arrPagerMessages = {{QStringLiteral("Call mom"), QString()},
                           {QStringLiteral("Pizza is here"), QString()}};
    // With two messages a draw of 0.6 lands on index 1 (0.6 * 2 = 1.2) and 0.4 on index 0 (0.4 * 2
    // = 0.8), which is why the second message is expected first.
    random().script({0.6, 0.4});
    SetAnimation(dj, Scene::Pager, QString());
    EXPECT_EQ(stage().GetVariable(QStringLiteral("_level0.pagerText")),
              QStringLiteral("Pizza is here"));
    SetAnimation(dj, Scene::Pager, QString());
    EXPECT_EQ(stage().GetVariable(QStringLiteral("_level0.pagerText")), QStringLiteral("Call mom"));
    SetAnimation(dj, Scene::Pager, QStringLiteral("Typed now"));
    EXPECT_EQ(stage().GetVariable(QStringLiteral("_level0.pagerText")),
              QStringLiteral("Typed now"));
    // Both scripted draws are used up, one for each call that came with an empty text.
    EXPECT_EQ(random().scriptedLeft(), 0u);
}

TEST_F(StageProtocol, TheDJIsIdleOnSceneOneUnlessHeComesFromTheRecord) {
    // Scene 5 is the one that grabs the record. Coming back from it to scene 1 does not count as
    // idle, while reaching scene 1 from 3 or 0 does. In the last row "one" is no number, so the
    // scene stays 3 and the idle flag stays as it was.
    const struct {
        int previous;
        const char* reported;
        bool idle;
        int sceneAfter;
    } cases[] = {
        {5, "1", false, 1}, {3, "1", true, 1},   {1, "3", false, 3},
        {0, "1", true, 1},  {3, "one", true, 3},  // not a number: ignored
    };
    for (const auto& c : cases) {
        sv.intSceneIndex = c.previous;
        // Set again for each row, so that a false result can only come from the command.
        sv.blnDJIdle = true;
        swfNewGrooza_FSCommand(dj, QStringLiteral("swfSceneIndex"), QLatin1String(c.reported));
        EXPECT_EQ(sv.blnDJIdle, c.idle) << c.previous << " then " << c.reported;
        EXPECT_EQ(sv.intSceneIndex, c.sceneAfter);
    }
    sv.blnDJIdle = false;
    swfNewGrooza_FSCommand(dj, QStringLiteral("swfDefaultScene"), QString());
    EXPECT_TRUE(sv.blnDJIdle);
}

TEST_F(StageProtocol, EveryCommandRaisesTheMarqueeAndCropsTheStage) {
    const QStringList commands = {QStringLiteral("swfBackgrounds"), QStringLiteral("swfLogo"),
                                  QStringLiteral("Close"), QStringLiteral("savE"),
                                  QStringLiteral("nonsense")};
    // The list mixes known commands, a wrongly cased one and plain nonsense: raising the marquee
    // and cropping must not depend on the command being recognised.
    for (const QString& command : commands) swfNewGrooza_FSCommand(dj, command, QString());
    EXPECT_EQ(window("frmMarquee").timesRaised(), commands.size());
    EXPECT_EQ(stage().log().count(QStringLiteral("Scale NoBorder")), commands.size());
    EXPECT_EQ(window("frmController").timesRaised(), 1) << "Close";
    EXPECT_FALSE(sv.blnSaveRequested) << "letter case counts";
}

TEST_F(StageProtocol, ABuiltDJWithBackgroundZeroSwitchesRandomBackgroundsOn) {
    // The stored setting and the flag both start off, so finding them on afterwards shows that
    // background zero switched them.
    setting(kSettingsSection, kRandomBackgroundsKey, QStringLiteral("0"));
    sv.blnRandomBackgrounds = false;
    sv.blnBuilderOpen = true;
    swfNewGrooza_FSCommand(dj, QStringLiteral("swfOpenPanel"), QString());
    EXPECT_TRUE(sv.blnPanelOpen);
    EXPECT_EQ(sv.intZoomTargetWidth, 1070);
    EXPECT_EQ(sv.intZoomTargetTop, -18);

    swfNewGrooza_FSCommand(dj, QStringLiteral("StoreXML"), kRecord.arg(0));
    EXPECT_TRUE(sv.blnRandomBackgrounds);
    EXPECT_EQ(t.store().ReadSetting(kSettingsSection, kRandomBackgroundsKey), QStringLiteral("1"));
    EXPECT_EQ(scenes(), QStringList{QStringLiteral("4")});
    // The record names no packs itself, so the default suffix is appended before it is kept as the
    // current DJ.
    EXPECT_EQ(sv.strCurrentDJ, kRecord.arg(0) + QStringLiteral(" Packs:Default; Default"));
    // Storing ends the whole building session: the panel, the builder and the zoom freeze are all
    // released together.
    EXPECT_FALSE(sv.blnPanelOpen || sv.blnBuilderOpen || sv.blnZoomFrozen);
}

TEST_F(StageProtocol, RandomBackgroundsComeBackAfterThePanelUnlessTheUserChoseOne) {
    // Both rounds store the very same record, so swfBGChange between opening and storing is the
    // only difference that can decide the outcome.
    for (bool choseBackground : {false, true}) {
        sv.blnRandomBackgrounds = true;
        swfNewGrooza_FSCommand(dj, QStringLiteral("swfOpenPanel"), QString());
        EXPECT_FALSE(sv.blnRandomBackgrounds) << "paused while the panel is open";
        if (choseBackground)
            swfNewGrooza_FSCommand(dj, QStringLiteral("swfBGChange"), QStringLiteral("3"));
        swfNewGrooza_FSCommand(dj, QStringLiteral("StoreXML"), kRecord.arg(3));
        EXPECT_EQ(sv.blnRandomBackgrounds, !choseBackground);
        // The choice is saved as well as kept in the flag, so the setting must follow it in both
        // rounds.
        EXPECT_EQ(t.store().ReadSetting(kSettingsSection, kRandomBackgroundsKey),
                  choseBackground ? QStringLiteral("0") : QStringLiteral("1"));
    }
    EXPECT_EQ(sv.strBackgroundIndex, QStringLiteral("3"));
}

TEST_F(StageProtocol, SaveThenStoreOpensTheSaveDialogOnce) {
    FakeMovieHost& modal = t.movie(QStringLiteral("swfModal"));
    swfNewGrooza_FSCommand(dj, QStringLiteral("Save"), QString());
    // The dialog is looked for only after the record has arrived, because Save is followed by
    // StoreXML, which carries the DJ to be stored.
    swfNewGrooza_FSCommand(dj, QStringLiteral("StoreXML"), kRecord.arg(2));
    EXPECT_TRUE(window("frmModal").Visible());
    EXPECT_TRUE(modal.Movie().endsWith(QLatin1String("GroozaModal.swf")));
    EXPECT_EQ(modal.writes(QStringLiteral("txtTitle")), QStringList{QStringLiteral("Save DJ")});
    EXPECT_EQ(modal.GetVariable(QStringLiteral("txtMainText")),
              QStringLiteral("If you would like to store this DJ, type a name and click OK."));
    EXPECT_TRUE(t.txtSaveText.Visible());

    // The first store uses the request up. Without another Save, a second StoreXML writes no title
    // again, so the count stays at one.
    swfNewGrooza_FSCommand(dj, QStringLiteral("StoreXML"), kRecord.arg(2));
    EXPECT_EQ(modal.writes(QStringLiteral("txtTitle")).size(), 1);
}

TEST_F(StageProtocol, StoringShowsThePlayingVideoWindowAgain) {
    sv.blnShowDJ = true;
    sv.intActivePlayer = 2;
    // MusicType is indexed by player number, so entry 2 belongs to the active player and only
    // frmPlayer2 may appear.
    dj.MusicType[2] = QStringLiteral("VIDEO");
    swfNewGrooza_FSCommand(dj, QStringLiteral("StoreXML"), kRecord.arg(2));
    EXPECT_TRUE(window("frmPlayer2").Visible());
    EXPECT_FALSE(window("frmPlayer").Visible());
}

TEST_F(StageProtocol, TheFocusRaisesMarqueeAndControllerExceptInTheBuilder) {
    swfNewGrooza_GotFocus(dj);
    // Opened between two otherwise equal calls: the counts of one below show that the second call
    // raised nothing.
    sv.blnBuilderOpen = true;
    swfNewGrooza_GotFocus(dj);
    EXPECT_EQ(window("frmMarquee").timesRaised(), 1);
    EXPECT_EQ(window("frmController").timesRaised(), 1);
}

TEST_F(StageProtocol, AnEffectEntersFromTheLeftThenShowsThenIsKilled) {
    QDir(t.appPath()).mkpath(QStringLiteral("Effects"));
    const QString video = t.appPath() + QStringLiteral("/Effects/Lights.mpg");
    QFile(video).open(QIODevice::WriteOnly);
    // Entry 0 is an empty placeholder and the effects are numbered from 1, so the count is 1
    // although the list holds two strings, and the index drawn below is 1.
    sv.arrEffects = {QString(), QStringLiteral("Lights.mpg")};
    sv.intEffectCount = 1;
    // Any value but zero will do here; it makes the reset by LaunchEffect visible.
    sv.intEffectTicks = 7;

    LaunchEffect(dj);
    EXPECT_EQ(voice().FileName(), video);
    // The player starts exactly one width to the left: -15360 plus a width of 15360 puts its right
    // edge at 0, just out of view.
    EXPECT_EQ(voice().Left(), -15360);
    EXPECT_EQ(voice().Width(), 15360);
    EXPECT_TRUE(voice().fullScreen());
    EXPECT_TRUE(voice().Visible());
    EXPECT_TRUE(sv.blnEffectEntering);
    EXPECT_EQ(sv.intEffectTicks, 0);
    EXPECT_EQ(sv.lngRandomIndex, 1);

    // The same function moves the effect on: the first call opens it and marks it as entering, the
    // second turns entering into showing.
    LaunchEffect(dj);
    EXPECT_FALSE(sv.blnEffectEntering);
    EXPECT_TRUE(sv.blnEffectShowing);
    LaunchEffect(dj);
    EXPECT_TRUE(sv.blnEffectShowing) << "a third call changes nothing";
    // Three calls, but the video was opened only once, so the later calls do not start it over.
    EXPECT_EQ(voice().opened().size(), 1);

    KillEffect(dj);
    // It leaves on the side opposite to where it came in, one full width to the right.
    EXPECT_EQ(voice().Left(), 15360);
    EXPECT_FALSE(voice().Visible());
    EXPECT_FALSE(voice().fullScreen());
    EXPECT_NE(voice().PlayState(), MediaPlayer::kPlaying);
    EXPECT_FALSE(sv.blnEffectEntering || sv.blnEffectShowing);
}

TEST_F(StageProtocol, NoEffectStartsWithoutEffectVideos) {
    // The failure comes before any state is touched, so no effect is left half started: the
    // entering flag stays off and the player opens nothing.
    EXPECT_THROW(LaunchEffect(dj), Failure);
    EXPECT_FALSE(sv.blnEffectEntering);
    EXPECT_TRUE(voice().opened().isEmpty());
}

TEST_F(StageProtocol, PulseStripCommands) {
    swfPulse_FSCommand(dj, QStringLiteral("swfBannerControls"));
    EXPECT_EQ(t.movie(QStringLiteral("swfPulse")).Movie(),
              sv.strGraphicsPath + QStringLiteral("pulseopen.swf"));
    EXPECT_EQ(sv.intPulseTicks, 0);
    // Both windows are shown first, so that finding them hidden after Minimize means something.
    window("frmMainDJ").setVisible(true);
    window("frmMarquee").setVisible(true);
    swfPulse_FSCommand(dj, QStringLiteral("Minimize"));
    EXPECT_TRUE(window("frmController").minimized());
    EXPECT_FALSE(window("frmMainDJ").Visible() || window("frmMarquee").Visible());
    // Commands are matched with their letter case, so "close" must not quit while "Close" does.
    swfPulse_FSCommand(dj, QStringLiteral("close"));
    EXPECT_FALSE(sv.blnQuitRequested);
    swfPulse_FSCommand(dj, QStringLiteral("Close"));
    EXPECT_TRUE(sv.blnQuitRequested);
}

}  // namespace
