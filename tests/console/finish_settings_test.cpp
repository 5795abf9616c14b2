/*
 * Checks what closing the console does with its settings. The tests set the boxes, send swfClose
 * or call cmdSave_Click, and then look at the store, the shared variables and the windows. Closing
 * writes the flags, applies them to the stage, the marquee and the controller, and rewrites the
 * music folders if the music tab has been shown. Several tests close more than once, because
 * repeated closes must not add up.
 */
#include "console/finish_settings.h"

#include "console_fixture.h"
#include "library/music_locations.h"

namespace {

class FinishSettingsTest : public ConsoleFixture {
protected:
    // Both windows start visible. With the controller hidden, closing would also bring back the
    // show and clear a quit request, which just one test here wants.
    FinishSettingsTest() {
        window("frmConsole1").setVisible(true);
        window("frmController").setVisible(true);
    }

    // Ties a box to the place its value is stored. The box is held by reference to a control of
    // the fixture's engine, so a Flag must not outlive the test that made it.
    struct Flag {
        MemoryCheckBox& box;
        const QString& section;
        const QString& key;
        bool checked = false;
    };
    /// The console's boxes and their keys, in the order closing the console writes them, to be
    /// checked alternately from the first one when `firstChecked`.
    std::vector<Flag> flags(bool firstChecked) {
        std::vector<Flag> all = {
            {t.chkWave, kCharacterAnimationsSection, kZibWaveKey},
            {t.chkDrinkSoda, kCharacterAnimationsSection, kZibDrinkSodaKey},
            {t.chkTakeShot, kCharacterAnimationsSection, kZibTakeShotKey},
            {t.chkEatChips, kCharacterAnimationsSection, kZibEatChipsKey},
            {t.chkRemote, kCharacterAnimationsSection, kZibRemoteKey},
            {t.chkGrabRecord, kCharacterAnimationsSection, kZibGrabRecordKey},
            {t.chkScratch, kCharacterAnimationsSection, kZibScratchKey},
            {t.chkShoutOuts, kCharacterAnimationsSection, kZibShoutOutsKey},
            {t.chkZoom, kCharacterAnimationsSection, kZibZoomKey},
            {t.chkBanner, kCharacterAnimationsSection, kZibBannerKey},
            {t.chkPager, kCharacterAnimationsSection, kZibPagerKey},
            {t.chkFade, kSettingsSection, kSetFadeKey},
            {t.chkTransitions, kSettingsSection, kSetTransitionsKey},
            {t.chkSongInfo, kSettingsSection, kSetSongInfoKey},
            {t.chkTop, kSettingsSection, kSetTopKey},
            {t.chkExplicit, kSettingsSection, kSetExplicitKey},
            {t.chkExtended, kSettingsSection, kSetExtendedKey},
            {t.chkBeatMix, kSettingsSection, kBeatMixKey},
        };
        // With firstChecked true, entries 0, 2, 4 and so on are checked and 1, 3, 5 are not; with
        // false it is the reverse. Neighbours always differ, so a value written under the next
        // entry's key is noticed, and running both patterns tries each box both ways.
        for (size_t i = 0; i < all.size(); ++i) all[i].checked = (i % 2 == 0) == firstChecked;
        return all;
    }

    /// Sets the boxes as `boxes` says and closes the console.
    void closeWith(const std::vector<Flag>& boxes) {
        // The boxes must be set before the command, because closing reads them.
        for (const Flag& flag : boxes) flag.box.setValue(flag.checked);
        command("swfClose");
    }
};

TEST_F(FinishSettingsTest, EveryFlagIsWrittenFromItsBox) {
    for (bool odd : {true, false}) {
        const std::vector<Flag> boxes = flags(odd);
        closeWith(boxes);
        for (const Flag& flag : boxes)
            EXPECT_EQ(setting(flag.section, flag.key),
                      flag.checked ? QStringLiteral("1") : QStringLiteral("0"))
                << flag.key.toStdString();
    }
    // The shared copy of the animation settings has to match the store after the close, or its
    // readers would go on using the old flags.
    EXPECT_EQ(sv.arrAnimations, t.store().ListSettings(kCharacterAnimationsSection));
    EXPECT_FALSE(window("frmConsole1").Visible());
}

// A run's first load reads back every box the last close wrote, with a pager message and a
// banner in the store so that neither of their boxes is turned off.
TEST_F(FinishSettingsTest, EveryFlagWrittenIsReadBackByTheNextRunsFirstLoad) {
    setting(kPagerSection, QStringLiteral("Hi"), QStringLiteral("Hi"));
    setting(kBannerSection, QStringLiteral("Party"), QStringLiteral("Party"));
    for (bool odd : {true, false}) {
        const std::vector<Flag> boxes = flags(odd);
        closeWith(boxes);
        // Turns each box to the opposite of what was saved, so a load that leaves a box untouched
        // fails.
        for (const Flag& flag : boxes) flag.box.setValue(!flag.checked);
        // Makes the next LoadConsole count as the first of a run. With the flag still set, it
        // would keep the boxes as they are and not read the store.
        sv.blnConsoleLoaded = false;
        LoadConsole(dj);
        for (const Flag& flag : boxes) {
            EXPECT_EQ(flag.box.Value(), flag.checked) << flag.key.toStdString();
            EXPECT_TRUE(flag.box.Enabled()) << flag.key.toStdString();
        }
    }
}

TEST_F(FinishSettingsTest, TheExplicitFilterAndTheTitleStripFollowTheirBoxes) {
    // Starting and ending with off covers the change in both directions, so a close that can
    // switch these on but not off again is caught.
    for (bool on : {false, true, false}) {
        t.chkExplicit.setValue(on);
        t.chkSongInfo.setValue(on);
        command("swfClose");
        EXPECT_EQ(sv.blnFilterExplicit, on);
        EXPECT_EQ(t.movie(QStringLiteral("swfBottom")).Visible(), on);
    }
}

TEST_F(FinishSettingsTest, FoldersAreLeftAloneUntilTheMusicTabIsShown) {
    // This folder is stored but not created on disk. It would be lost if closing rebuilt the
    // section from the ticked locations.
    const QString gone = t.musicRoot() + QStringLiteral("/Gone");
    setting(kFoldersSection, gone, QStringLiteral("Gone"));
    writeMixFolderKey(dj);  // as every start leaves it
    // Taken after the mix folder key is written, so that the entry is part of the expected state.
    const SettingList before = t.store().ListSettings(kFoldersSection);
    command("swfClose");
    command("swfClose");
    EXPECT_EQ(t.store().ListSettings(kFoldersSection), before);
}

TEST_F(FinishSettingsTest, AfterTheMusicTabTheTickedLocationsBecomeTheFolders) {
    const QString rock = musicFolder(QStringLiteral("Rock"));
    const QString jazz = musicFolder(QStringLiteral("Jazz"));
    const QString pop = musicFolder(QStringLiteral("Pop"));
    for (const QString& path : {rock, jazz, pop})
        setting(kAvailableFoldersSection, path, QFileInfo(path).fileName());
    // Pop is the folder in use beforehand. It is unticked below, so it has to disappear from the
    // section on closing.
    setting(kFoldersSection, pop, QStringLiteral("Pop"));
    LoadConsole(dj);
    // The row numbers used next rely on this: row 0 is Rock, row 1 Jazz and row 2 Pop, the order
    // in which they were stored.
    ASSERT_EQ(t.lstMusicLocations.ListCount(), 3);
    command("_level0.clothesTab");
    t.lstMusicLocations.setChecked(0, true);
    t.lstMusicLocations.setChecked(1, true);
    t.lstMusicLocations.setChecked(2, false);
    command("swfClose");

    const QString mixes = mixFolderPath(dj);
    // The mix folder has no row in the list, yet it is added after the ticked folders.
    EXPECT_EQ(keys(kFoldersSection), (QStringList{rock, jazz, mixes}));
    EXPECT_EQ(setting(kFoldersSection, jazz), QStringLiteral("Jazz"));
    EXPECT_EQ(t.movie(QStringLiteral("swfController")).writes(QStringLiteral("frontEndPause")),
              (QStringList{QStringLiteral("0"), QStringLiteral("0")}));
    EXPECT_EQ(t.cboGenres.items(),
              (QStringList{QStringLiteral("Jazz"), QStringLiteral("Mixes"), QStringLiteral("Rock"),
                           QStringLiteral("Search...")}));
    // The genre box is sorted by name and ends with the search entry, but the shared folder lists
    // keep the stored order, so Rock is still first here.
    EXPECT_EQ(sv.varGenreFolders, sv.varMusicFolders);
    EXPECT_EQ(sv.varGenreFolders.front(), (FolderRow{rock, QStringLiteral("Rock")}));

    // The tab was shown once: every later close rewrites the section again.
    t.lstMusicLocations.setChecked(0, false);
    // With no location ticked, the mix folder alone remains.
    t.lstMusicLocations.setChecked(1, false);
    command("swfClose");
    EXPECT_EQ(keys(kFoldersSection), QStringList{mixes});
}

TEST_F(FinishSettingsTest, UncheckingZoomStopsTheCameraAndShowsTheWholeStage) {
    t.chkZoom.setValue(false);
    command("swfClose");
    EXPECT_FALSE(sv.blnZoomEnabled);
    // The filter keeps any log entry containing "Zoom", so a SetZoomRect would show up as well.
    // Turning zoom off sends a single "Zoom 0"; turning it on again sets the flag and sends no
    // zoom call.
    EXPECT_EQ(stage().log().filter(QStringLiteral("Zoom")), QStringList{QStringLiteral("Zoom 0")});
    t.chkZoom.setValue(true);
    stage().clearLog();
    command("swfClose");
    EXPECT_TRUE(sv.blnZoomEnabled);
    EXPECT_TRUE(stage().log().filter(QStringLiteral("Zoom")).isEmpty());
}

TEST_F(FinishSettingsTest, TheExtendedDesktopMovesTheShowAndTheMarqueeOneScreenRight) {
    const int width = dj.screen().widthTwips();
    // Places the marquee 3500 twips left of the screen's right edge, an offset that must survive
    // each move.
    window("frmMarquee").setLeft(width - 3500);
    struct Step {
        bool extended;
        int stageLeft;
    };
    // The extended step comes twice on purpose: the second close must not shift the windows by
    // another width. For a screen of width W the marquee stands at 2W - 3500 after both, and at W
    // - 3500 once the setting is off.
    for (const Step& step : {Step{true, width}, Step{true, width}, Step{false, 0}}) {
        t.chkExtended.setValue(step.extended);
        command("swfClose");
        EXPECT_EQ(sv.intStageLeft, step.stageLeft);
        EXPECT_EQ(window("frmMainDJ").Left(), step.stageLeft);
        EXPECT_EQ(window("frmMarquee").Left(), step.stageLeft + width - 3500);
    }
}

TEST_F(FinishSettingsTest, ClosingWithTheControllerHiddenBringsBackTheShow) {
    window("frmController").setVisible(false);
    window("frmMainDJ").setVisible(false);
    // A pending quit request has to be dropped when closing brings the show back.
    sv.blnQuitRequested = true;
    command("swfClose");
    EXPECT_TRUE(window("frmController").Visible());
    EXPECT_TRUE(window("frmMainDJ").Visible());
    EXPECT_FALSE(sv.blnQuitRequested);
    // It comes back docked at the bottom, sliding in from the right, not over the DJ.
    EXPECT_EQ(window("frmController").Top(), dj.screen().heightTwips() - 225 * 15);
    // The window is placed at its hidden position with the slide-in flag set, so closing just
    // prepares the movement. Its top lies 225 * 15 = 3375 twips above the bottom of the screen.
    EXPECT_EQ(window("frmController").Left(), sv.intControllerHiddenLeft);
    EXPECT_TRUE(sv.blnControllerSlideIn);
    EXPECT_FALSE(sv.blnControllerFloating);

    // With the controller up, a hidden show stays hidden.
    window("frmMainDJ").setVisible(false);
    // The close before this one made the controller visible, so this one must leave the show
    // window alone.
    command("swfClose");
    EXPECT_FALSE(window("frmMainDJ").Visible());
}

TEST_F(FinishSettingsTest, ThePagerListAndTheTopMostControllerAreRefreshed) {
    // Stored after the fixture applied the start values, so the shared pager list matches the
    // store below only if closing reads the section again.
    setting(kPagerSection, QStringLiteral("Hi"), QStringLiteral("Hi"));
    t.chkTop.setValue(true);
    // Calls the save handler directly instead of sending swfClose; it must hide the console as
    // well.
    cmdSave_Click(dj);
    EXPECT_EQ(sv.arrPagerMessages, t.store().ListSettings(kPagerSection));
    EXPECT_TRUE(window("frmController").TopMost());
    EXPECT_FALSE(window("frmConsole1").Visible());
}

}  // namespace
