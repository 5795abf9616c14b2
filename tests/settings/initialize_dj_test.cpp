/*
 * Checks what InitializeDJ writes to the settings store and to the shared variables at program
 * start. It works section by section: one that lists nothing receives its defaults, while one that
 * lists even a single row is left as it is. The tests therefore prepare sections, run InitializeDJ
 * and list them again. WriteStartDefaults, called after it, is the step that overwrites three
 * particular values whatever the store holds.
 */
#include "settings/initialize_dj.h"

#include <gtest/gtest.h>

#include "settings/presets.h"
#include "support/test_engine.h"

namespace {

// Keeps the order of the listing, so the comparisons below check the order of the rows as well as
// their names.
QStringList keysOf(const SettingList& rows) {
    QStringList keys;
    for (const SettingRow& row : rows) keys.append(row.first);
    return keys;
}

TEST(InitializeDJ, AnEmptyStoreGetsEveryFirstRunDefault) {
    TestEngine t;
    InitializeDJ(t.dj());
    SettingsStore& store = t.store();

    EXPECT_EQ(keysOf(store.ListSettings(QStringLiteral("DJProfiles"))),
              QStringList({"DJ Grooza Classic", "DJ Marble Kite", "DJ Tin Harbor", "DJ Quillon",
                           "DJ Fennet"}));
    const SettingList settings = store.ListSettings(QStringLiteral("Settings"));
    EXPECT_EQ(settings, SettingList({{"SetExplicit", "1"},
                                     {"SetExtended", "0"},
                                     {"SetFade", "1"},
                                     {"SetSongInfo", "1"},
                                     {"SetTop", "1"},
                                     {"SetTransitions", "1"}}));
    const SettingList animations = store.ListSettings(QStringLiteral("Character Animations"));
    EXPECT_EQ(keysOf(animations),
              QStringList({"ZibBanner", "ZibDefault", "ZibDrinkSoda", "ZibEatChips",
                           "ZibGrabRecord", "ZibPager", "ZibRemote", "ZibScratch", "ZibShoutOuts",
                           "ZibTakeShot", "ZibWave"}));
    // The banner is the one animation that starts switched off; the other ten start at "1".
    for (const SettingRow& row : animations)
        EXPECT_EQ(row.second, row.first == QLatin1String("ZibBanner") ? "0" : "1");
    EXPECT_EQ(store.ListSettings(QStringLiteral("Pager")),
              SettingList({{"DJ Grooza", "DJ Grooza"}}));
}

// The descriptions are compared character for character, spacing included. The first preset has no
// blanks between its elements, whereas the fifth puts four spaces before each one.
TEST(InitializeDJ, PresetTextsAreExact) {
    const QList<PresetProfile>& presets = presetProfiles();
    ASSERT_EQ(presets.size(), 5);
    EXPECT_EQ(presets[0].description,
              "<DJ lastSaved='Sat Feb 18 02:10:06 GMT-0500 2006'><hairColor>6710886</hairColor>"
              "<hairStyle>5</hairStyle><eyeColor>6043959</eyeColor><glassesStyle>0</glassesStyle>"
              "<clothesStyle>5</clothesStyle><logoIndex>-1</logoIndex><beardStyle>3</beardStyle>"
              "<beardColor>3355443</beardColor><backgroundIndex>1</backgroundIndex>"
              "<shirtColor>26112</shirtColor><skinColor>10053171</skinColor>"
              "<sleeveColor>26112</sleeveColor><jerseyNumber>30</jerseyNumber></DJ>");
    EXPECT_EQ(
        presets[4].description,
        "<DJ lastSaved='Mon Mar 6 23:17:55 GMT-0500 2006'>    <hairColor>7488315</hairColor>"
        "    <hairStyle>5</hairStyle>    <eyeColor>0</eyeColor>    <glassesStyle>0</glassesStyle>"
        "    <clothesStyle>3</clothesStyle>    <logoIndex>2</logoIndex>    "
        "<beardStyle>0</beardStyle>"
        "    <beardColor>3355443</beardColor>    <backgroundIndex>11</backgroundIndex>"
        "    <shirtColor>16711680</shirtColor>    <skinColor>16764006</skinColor>"
        "    <sleeveColor>13421772</sleeveColor>    <jerseyNumber>30</jerseyNumber></DJ>");
    // Skips the first preset, which has no such spacing. Each of the others must have four spaces
    // before all 13 of its child elements, from hairColor to jerseyNumber, which catches a lost or
    // added gap in the presets not spelled out here.
    for (const PresetProfile& preset : presets.mid(1))
        EXPECT_EQ(preset.description.count(QStringLiteral("    <")), 13)
            << preset.name.toStdString();
}

TEST(InitializeDJ, ASectionThatListsAnythingIsLeftAlone) {
    TestEngine t;
    SettingsStore& store = t.store();
    // The row stored here is not one of the defaults, yet its presence alone keeps all six default
    // settings out of the section.
    store.WriteSetting(QStringLiteral("Settings"), QStringLiteral("DefaultDJ"),
                       QStringLiteral("Me"));
    store.WriteSetting(QStringLiteral("Pager"), QStringLiteral("Party on"),
                       QStringLiteral("Party on"));
    store.WriteSetting(QStringLiteral("DJProfiles"), QStringLiteral("Mine"),
                       QStringLiteral("<DJ/>"));
    InitializeDJ(t.dj());
    EXPECT_EQ(store.ListSettings(QStringLiteral("Settings")), SettingList({{"DefaultDJ", "Me"}}));
    EXPECT_EQ(keysOf(store.ListSettings(QStringLiteral("Pager"))), QStringList({"Party on"}));
    EXPECT_EQ(keysOf(store.ListSettings(QStringLiteral("DJProfiles"))), QStringList({"Mine"}));
    // Sections are judged separately: this one was still empty, so it gets its 11 rows although
    // the other three were skipped.
    EXPECT_EQ(store.ListSettings(QStringLiteral("Character Animations")).size(), 11);
}

TEST(InitializeDJ, RemovedProfilesAndPagerMessagesComeBackAtTheNextStart) {
    TestEngine t;
    SettingsStore& store = t.store();
    InitializeDJ(t.dj());
    store.RemoveSection(QStringLiteral("DJProfiles"));
    // This was the only pager row, so removing it empties the section just as RemoveSection
    // empties the profiles. Both then look like a first run and are filled again, which means a
    // user cannot keep either of them empty across a restart.
    store.RemoveSetting(QStringLiteral("Pager"), QStringLiteral("DJ Grooza"));
    InitializeDJ(t.dj());
    EXPECT_EQ(store.ListSettings(QStringLiteral("DJProfiles")).size(), 5);
    EXPECT_EQ(keysOf(store.ListSettings(QStringLiteral("Pager"))), QStringList({"DJ Grooza"}));
}

TEST(InitializeDJ, SetsTwipsAndPutsTheCameraAtRest) {
    TestEngine t;
    // The screen must be replaced before InitializeDJ runs, because the twips are taken from it
    // then. The value 12 has to reach both axes.
    t.fakes().screen = FixedScreen(1280, 1024, 12);
    InitializeDJ(t.dj());
    const sharedVariables& sv = t.sv();
    EXPECT_EQ(sv.intTwipsPerPixelX, 12);
    EXPECT_EQ(sv.intTwipsPerPixelY, 12);
    EXPECT_EQ(sv.intZoomWidth, 1024);
    EXPECT_EQ(sv.intZoomTargetWidth, 1024);
    EXPECT_EQ(sv.intZoomLeft + sv.intZoomTop + sv.intZoomTargetLeft + sv.intZoomTargetTop, 0);
    EXPECT_TRUE(sv.blnZoomingWidth && sv.blnZoomingLeft && sv.blnZoomingTop);
    EXPECT_FALSE(sv.blnPanelOpen);
}

TEST(InitializeDJ, EveryStartRewritesTheThreeStartValues) {
    TestEngine t;
    SettingsStore& store = t.store();
    InitializeDJ(t.dj());
    store.WriteSetting(QStringLiteral("Character Animations"), QStringLiteral("ZibDefault"), "0");
    store.WriteSetting(QStringLiteral("Settings"), QStringLiteral("SetExtended"), "1");
    store.RemoveSetting(QStringLiteral("DJProfiles"), QStringLiteral("DJ Grooza Classic"));
    // Changes none of the three edits, since each section still lists something: four profiles
    // remain after the removal, so the classic one is not put back here. It is WriteStartDefaults
    // that restores all three.
    InitializeDJ(t.dj());
    WriteStartDefaults(t.dj());
    EXPECT_EQ(
        store.ReadSetting(QStringLiteral("Character Animations"), QStringLiteral("ZibDefault")),
        "1");
    EXPECT_EQ(store.ReadSetting(QStringLiteral("Settings"), QStringLiteral("SetExtended")), "0");
    EXPECT_EQ(store.ReadSetting(QStringLiteral("DJProfiles"), QStringLiteral("DJ Grooza Classic")),
              classicPresetText());
}

}  // namespace
