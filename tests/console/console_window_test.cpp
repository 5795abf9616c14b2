/*
 * Drives the console window through the commands of its movie and checks the controls, engine
 * state and stored settings that follow. The fixture passes raised commands on to the console's
 * handler, while loading, activation and tab choice are also called directly. Each test gets a new
 * engine with start values, so settings must be written before the load that reads them.
 */
#include "console_fixture.h"

namespace {

using ConsoleWindow = ConsoleFixture;

// The offset has two forms: the stored text drops trailing zeros, while the box shows two
// decimals, so zero reads 0 in one and 0.00 in the other.
TEST_F(ConsoleWindow, TempoStepsComeBackToExactlyZero) {
    for (int i = 0; i < 3; ++i) command("swfTempoMore");
    EXPECT_EQ(t.txtTempo.Text(), QStringLiteral("0.03"));
    for (int i = 0; i < 3; ++i) command("swfTempoLess");
    EXPECT_EQ(sv.strTempoOffset, QStringLiteral("0"));
    EXPECT_EQ(t.txtTempo.Text(), QStringLiteral("0.00"));

    // Thirty steps each way would drift off zero with a binary fraction.
    for (int i = 0; i < 30; ++i) command("swfTempoMore");
    EXPECT_EQ(sv.strTempoOffset, QStringLiteral("0.3"));
    // From 30 steps up, 32 steps down end at -0.02, so the way through zero is covered too, and
    // two steps up must give a plain 0 without a sign.
    for (int i = 0; i < 32; ++i) command("swfTempoLess");
    EXPECT_EQ(t.txtTempo.Text(), QStringLiteral("-0.02"));
    for (int i = 0; i < 2; ++i) command("swfTempoMore");
    EXPECT_EQ(sv.strTempoOffset, QStringLiteral("0"));
}

TEST_F(ConsoleWindow, TempoOffsetTextHasNoTrailingZeros) {
    // The number counts hundredths: 10 becomes 0.1, -100 becomes -1 and 1007 becomes 10.07, where
    // the inner zero has to stay.
    const std::pair<int, const char*> cases[] = {{0, "0"},       {1, "0.01"},  {-2, "-0.02"},
                                                 {10, "0.1"},    {-100, "-1"}, {125, "1.25"},
                                                 {1007, "10.07"}};
    for (const auto& [hundredths, text] : cases)
        EXPECT_EQ(tempoOffsetText(hundredths), QLatin1String(text)) << hundredths;
}

TEST_F(ConsoleWindow, EachTabShowsItsControlsAndHidesTheOthers) {
    const QList<QList<Control*>> tabs = {
        {&t.lstDJValues, &t.cmdDefaultDJ, &preview()},
        {&t.txtPagerMessage, &t.lstPagerValues, &t.chkPager},
        {&t.lstMusicLocations, &t.cmdMakeList, &t.txtTempo},
        {&t.chkFade, &t.chkExtended, &t.chkZoom, &t.chkShoutOuts, &t.chkBeatMix},
    };
    const char* commands[] = {"_level0.hairTab", "_level0.skinTab", "_level0.clothesTab",
                              "_level0.bgTab"};
    // Every tab is chosen in turn and the sample controls of all four are checked, so a control
    // left over from the tab before would be noticed.
    for (int tab = 0; tab < 4; ++tab) {
        command(commands[tab]);
        for (int other = 0; other < 4; ++other)
            for (Control* control : tabs[other])
                EXPECT_EQ(control->Visible(), other == tab)
                    << commands[tab] << " tab " << other + 1;
    }

    // Tabs count from 1 to 4. A number outside that range shows the controls of the fourth tab.
    for (int outside : {0, 5, -1}) {
        ChooseTab(dj, outside);
        for (Control* control : tabs[3]) EXPECT_TRUE(control->Visible()) << outside;
        for (Control* control : tabs[0]) EXPECT_FALSE(control->Visible()) << outside;
    }
}

TEST_F(ConsoleWindow, OnlyTheMusicTabMarksTheFoldersChanged) {
    // LoadAll is not a command the console knows; it stands among the tabs to show that it leaves
    // the flag alone as well.
    for (const char* other : {"_level0.hairTab", "_level0.skinTab", "_level0.bgTab", "LoadAll"})
        command(other);
    EXPECT_FALSE(sv.blnFoldersChanged);
    command("_level0.clothesTab");
    EXPECT_TRUE(sv.blnFoldersChanged);
}

TEST_F(ConsoleWindow, UnknownAndMiscasedCommandsDoNothing) {
    window("frmConsole1").setVisible(true);
    // Names must match in full and in case, so swfclose leaves the window open and swfTempomore
    // leaves the offset at 0. The swfDrag afterwards proves that commands do arrive.
    for (const char* unknown : {"LoadAll", "swfclose", "SWFCLOSE", "swfTempomore", ""})
        command(unknown);
    EXPECT_TRUE(window("frmConsole1").Visible());
    EXPECT_EQ(sv.strTempoOffset, QStringLiteral("0"));
    EXPECT_EQ(window("frmConsole1").drags(), 0);
    command("swfDrag");
    EXPECT_EQ(window("frmConsole1").drags(), 1);
}

TEST_F(ConsoleWindow, FirstLoadWithoutPagerMessagesTurnsThePagerOff) {
    // Both animations are switched on in the store while there is no pager message to show. The
    // load writes 0 over the stored 1 and disables the boxes, so neither can be ticked.
    setting(kCharacterAnimationsSection, kZibPagerKey, QStringLiteral("1"));
    setting(kCharacterAnimationsSection, kZibBannerKey, QStringLiteral("1"));
    LoadConsole(dj);
    EXPECT_EQ(setting(kCharacterAnimationsSection, kZibPagerKey), QStringLiteral("0"));
    EXPECT_FALSE(t.chkPager.Value());
    EXPECT_FALSE(t.chkPager.Enabled());
    EXPECT_EQ(setting(kCharacterAnimationsSection, kZibBannerKey), QStringLiteral("0"));
    EXPECT_FALSE(t.chkBanner.Enabled());
}

TEST_F(ConsoleWindow, FirstLoadReadsTheStoreAndLaterShowingsKeepTheBoxes) {
    // One message is enough to keep the pager's stored 1 and its box enabled.
    setting(kPagerSection, QStringLiteral("Hi"), QStringLiteral("Hi"));
    setting(kCharacterAnimationsSection, kZibPagerKey, QStringLiteral("1"));
    setting(kCharacterAnimationsSection, kZibWaveKey, QStringLiteral("1"));
    setting(kCharacterAnimationsSection, kZibZoomKey, QStringLiteral("0"));
    setting(kSettingsSection, kSetFadeKey, QStringLiteral("1"));
    setting(kSettingsSection, kSetExtendedKey, QStringLiteral("0"));
    setting(kDJProfilesSection, QStringLiteral("DJ A"), QStringLiteral("<DJ/>"));
    LoadConsole(dj);
    EXPECT_TRUE(t.chkPager.Value());
    EXPECT_TRUE(t.chkPager.Enabled());
    EXPECT_TRUE(t.chkWave.Value());
    EXPECT_FALSE(t.chkZoom.Value());
    EXPECT_TRUE(t.chkFade.Value());
    EXPECT_FALSE(t.chkExtended.Value());
    EXPECT_FALSE(t.chkTop.Value()) << "a missing key leaves the box unchecked";
    EXPECT_TRUE(t.chkBeatMix.Value()) << "mixing on the beat is on unless switched off";
    EXPECT_EQ(t.lstPagerValues.items(), QStringList{QStringLiteral("Hi")});
    EXPECT_EQ(t.lstDJValues.items(), QStringList{QStringLiteral("DJ A")});
    EXPECT_FALSE(window("frmConsole1").Region().isEmpty());

    // Store and box are now made to disagree both ways: the store says 0 for the wave while its
    // box is ticked, and the fade box is cleared while the store says 1. The second load must
    // leave both boxes as they are.
    setting(kCharacterAnimationsSection, kZibWaveKey, QStringLiteral("0"));
    t.chkFade.setValue(false);
    LoadConsole(dj);
    EXPECT_TRUE(t.chkWave.Value());
    EXPECT_FALSE(t.chkFade.Value());
}

TEST_F(ConsoleWindow, ActivationTitlesTheConsoleAndDressesThePreview) {
    sv.strCurrentDJ = QStringLiteral("<DJ lastSaved='x'/>");
    sv.strLogoPack = QStringLiteral("Default");
    // A single backslash in the folder's name, which reaches the movie doubled, while the slash is
    // passed on unchanged.
    sv.strBackgroundFolder = QStringLiteral("a\\b/");
    setting(kPacksSection, QStringLiteral("Default[Logo]"), QStringLiteral("l1.swf;l2.swf"));
    frmConsole1_Activate(dj);
    EXPECT_EQ(console().writes(QStringLiteral("strTitle")),
              QStringList{QStringLiteral("Settings")});
    // The whole log is compared, so the order counts too: folder, logos and DJ are set before the
    // scene, and the zoom and background colour follow.
    EXPECT_EQ(preview().log(),
              (QStringList{QStringLiteral("SetVariable _level0.bgFolder=a\\\\b/"),
                           QStringLiteral("SetVariable _level0.logoPaths=l1.swf;l2.swf"),
                           QStringLiteral("SetVariable _level0.xmlString=<DJ lastSaved='x'/>"),
                           QStringLiteral("SetVariable _level0.sceneIndex=4"),
                           QStringLiteral("SetZoomRect 0 975 9000 7350"),
                           QStringLiteral("BGColor CCCCCC")}));
}

}  // namespace
