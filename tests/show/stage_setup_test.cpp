/*
 * Checks how the stage is prepared from the settings and packs, and how a DJ record is kept
 * usable. DJScreenSetup picks the default profile, or the built-in record when there is none or it
 * cannot be drawn, and sends it to the stage after the backgrounds and logos. The result stays in
 * strCurrentDJ together with a " Packs:" suffix, which GetPacks reads and SetRandomBackground
 * carries along when it changes the background. The remaining tests cover the clip lists and the
 * search for content folders.
 */
#include "show/stage_setup.h"

#include <QDir>

#include "core/settings_keys.h"
#include "settings/presets.h"
#include "show_fixture.h"

namespace {

using StageSetup = ShowFixture;

// Compared character by character with fallbackDJText() and with what the stage receives, so the
// runs of four spaces and the date have to match as well.
const QString kFallback = QStringLiteral(
    "<DJ lastSaved='Mon Mar 6 23:04:51 GMT-0500 2006'>    <hairColor>10053120</hairColor>    "
    "<hairStyle>4</hairStyle>    <eyeColor>13209</eyeColor>    <glassesStyle>0</glassesStyle>    "
    "<clothesStyle>0</clothesStyle>    <logoIndex>-1</logoIndex>    <beardStyle>5</beardStyle>    "
    "<beardColor>10053120</beardColor>    <backgroundIndex>5</backgroundIndex>    "
    "<shirtColor>26112</shirtColor>    <skinColor>13408614</skinColor>    "
    "<sleeveColor>13421772</sleeveColor>    <jerseyNumber>5</jerseyNumber></DJ>");

// Gives the names of the variables written to the stage, in the order of writing, so that one
// string comparison checks both which were sent and in what order.
QString stageVariableWrites(const FakeMovieHost& stage) {
    QStringList names;
    for (const QString& entry : stage.log())
        if (entry.startsWith(QLatin1String("SetVariable ")))
            names.append(entry.mid(12).section(u'=', 0, 0));
    return names.join(u' ');
}

TEST_F(StageSetup, WithoutADefaultProfileTheBuiltInDJTakesTheStage) {
    pack(kScenePackSectionPrefix + QStringLiteral("Default"),
         {QStringLiteral("Lasers.swf"), QStringLiteral("Skyline.swf")});
    pack(kLogoPackSectionPrefix + QStringLiteral("Default"),
         {QStringLiteral("logos/Star.png"), QStringLiteral("logos/Bolt.png")});
    DJScreenSetup(dj);

    EXPECT_EQ(stage().Movie(), sv.strGraphicsPath + QStringLiteral("base.swf"));
    EXPECT_TRUE(stage().looping());
    EXPECT_FALSE(stage().menu());
    EXPECT_TRUE(stage().log().contains(QStringLiteral("Scale ShowAll")));
    EXPECT_TRUE(stage().log().contains(QStringLiteral("BGColor 333333")));
    // The DJ record comes last, once the background folder, the background list and the logos are
    // already on the stage.
    EXPECT_EQ(stageVariableWrites(stage()),
              QStringLiteral("_level0.bgFolder _level0.bgPathStr _level0.logoPaths "
                             "_level0.xmlString"));
    EXPECT_EQ(stage().GetVariable(QStringLiteral("_level0.bgFolder")), sv.strBackgroundFolder);
    // randomize.swf heads the list, so index 0 is the random entry and the scenes of the pack
    // follow from 1: Lasers.swf is 1, Skyline.swf is 2.
    EXPECT_EQ(stage().GetVariable(QStringLiteral("_level0.bgPathStr")),
              QStringLiteral("randomize.swf;Lasers.swf;Skyline.swf"));
    EXPECT_EQ(stage().GetVariable(QStringLiteral("_level0.logoPaths")),
              QStringLiteral("logos/Star.png;logos/Bolt.png"));
    EXPECT_EQ(stage().GetVariable(QStringLiteral("_level0.xmlString")), kFallback);
    EXPECT_EQ(fallbackDJText(), kFallback);
    // The suffix is kept here but was not sent: the stage got the bare record above.
    EXPECT_EQ(sv.strCurrentDJ, kFallback + QStringLiteral(" Packs:Default; Default"));
    EXPECT_EQ(sv.strLogoPack, QStringLiteral("Default"));
    EXPECT_EQ(t.movie(QStringLiteral("swfDJPreview")).Movie(), stage().Movie());
    EXPECT_TRUE(errorLog().isEmpty()) << "a missing profile is no error";
}

TEST_F(StageSetup, TheDefaultProfileGoesOnStageWithOneSuffix) {
    const QString marble = presetProfiles().at(1).description;
    // A profile stored without packs gets the default suffix in strCurrentDJ. One that already has
    // a suffix is kept exactly as stored, odd spaces included, and no second suffix is added; its
    // second entry, "  Neon ", gives the logo pack after trimming.
    struct Case {
        QString stored;
        QString currentDJ;
        QString logoPack;
    } cases[] = {
        {marble, marble + QStringLiteral(" Packs:Default; Default"), QStringLiteral("Default")},
        {marble + QStringLiteral(" Packs:Club;  Neon "),
         marble + QStringLiteral(" Packs:Club;  Neon "), QStringLiteral("Neon")},
    };
    for (const Case& c : cases) {
        setting(kSettingsSection, kDefaultDJKey, QStringLiteral("Marble"));
        setting(kDJProfilesSection, QStringLiteral("Marble"), c.stored);
        DJScreenSetup(dj);
        // The stage gets the stored text untouched, so a stored suffix goes along while an added
        // one does not.
        EXPECT_EQ(stage().GetVariable(QStringLiteral("_level0.xmlString")), c.stored);
        EXPECT_EQ(sv.strCurrentDJ, c.currentDJ);
        EXPECT_EQ(sv.strLogoPack, c.logoPack);
    }
    EXPECT_TRUE(errorLog().isEmpty());
}

TEST_F(StageSetup, AProfileTheStageCannotDrawGivesTheBuiltInDJAndOneLogLine) {
    const QString marble = presetProfiles().at(1).description;
    QString missing = marble;
    // The text must match the preset exactly, leading spaces included. If the preset changed,
    // nothing would be removed, the record would stay whole and no error line would appear. The
    // same holds for the replacement below.
    missing.remove(QStringLiteral("    <eyeColor>153</eyeColor>"));
    QString word = marble;
    word.replace(QStringLiteral("<hairStyle>3</hairStyle>"),
                 QStringLiteral("<hairStyle>curly</hairStyle>"));
    // One row for each way to be refused: a field left out, a word where a number belongs, a
    // record that is far too long, and a record without any fields. The last one still gives a
    // single line, which names hairColor.
    const struct {
        QString description;
        const char* reason;
    } cases[] = {
        {missing, "no eyeColor"},
        {word, "hairStyle is no whole number"},
        {marble + QString(100000, u'x'), "characters long"},
        {QStringLiteral("<DJ>"), "no hairColor"},
    };
    for (const auto& c : cases) {
        // A fresh log for each row, so that the count of one below belongs to this profile alone.
        t.fakes().errorLog = MemoryErrorLog();
        setting(kSettingsSection, kDefaultDJKey, QStringLiteral("Broken"));
        setting(kDJProfilesSection, QStringLiteral("Broken"), c.description);
        DJScreenSetup(dj);
        EXPECT_EQ(stage().GetVariable(QStringLiteral("_level0.xmlString")), kFallback);
        EXPECT_EQ(sv.strCurrentDJ, kFallback + QStringLiteral(" Packs:Default; Default"));
        ASSERT_EQ(errorLog().size(), 1);
        EXPECT_TRUE(errorLog().first().contains(QLatin1String(c.reason)))
            << errorLog().first().toStdString();
        // The line names the profile as well as the reason, so that a user can tell which DJ to
        // look at.
        EXPECT_TRUE(errorLog().first().contains(QLatin1String("Broken")));
    }
}

TEST_F(StageSetup, GetPacksReadsTheSuffixEntries) {
    // Entries count from 0, are separated by semicolons and lose the spaces around them: entry 1
    // of "Club;  Neon  " is "Neon". An index before the first or past the last entry gives an
    // empty string instead of an error.
    const struct {
        const char* text;
        int entry;
        const char* expected;
    } cases[] = {
        {"<DJ/> Packs:Default; Default", 0, "Default"},
        {"<DJ/> Packs:Default; Default", 1, "Default"},
        {"<DJ/> Packs:Club;  Neon  ", 1, "Neon"},
        {"<DJ/> Packs:Club; Neon", 2, ""},
        {"<DJ/> Packs:Club; Neon", -1, ""},
        {"<DJ/> Packs:", 0, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetPacks(QLatin1String(c.text), c.entry), QLatin1String(c.expected))
            << c.text << " entry " << c.entry;
}

TEST_F(StageSetup, PacksFillTheListsAndAnEmptyPackLeavesThemEmpty) {
    pack(kSoundPackSectionPrefix + QStringLiteral("Default"),
         {QStringLiteral("Horn.wav"), QStringLiteral("Siren.wav")});
    // Three names with different endings, one of them with none: the list takes pack entries as
    // they are, without judging the extension.
    pack(kVoicePackSectionPrefix + QStringLiteral("Default"),
         {QStringLiteral("Hello.wav"), QStringLiteral("Noise.WAV"), QStringLiteral("Shout")});
    GetFX(dj, QStringLiteral("Default"));
    GetVoice(dj, QStringLiteral("Default"));
    GetTransition(dj, QStringLiteral("Default"));
    PopulateSoundLists(dj);
    EXPECT_EQ(sv.intFXCount, 2);
    EXPECT_EQ(sv.intVoiceCount, 3);
    // No transition pack was written, so the count is zero and the list is empty rather than left
    // from somewhere else.
    EXPECT_EQ(sv.intTransitionCount, 0);
    EXPECT_TRUE(sv.arrTransitionClips.isEmpty());
    EXPECT_EQ(t.lstWords.items(),
              (QStringList{QStringLiteral("Hello.wav"), QStringLiteral("Noise.WAV"),
                           QStringLiteral("Shout")}));
    EXPECT_EQ(t.lstSounds.items(),
              (QStringList{QStringLiteral("Horn.wav"), QStringLiteral("Siren.wav")}));

    // There is no scene or logo pack either. The random entry still stands alone with its
    // semicolon, while the logo list becomes an empty text.
    DJScreenSetup(dj);
    EXPECT_EQ(stage().GetVariable(QStringLiteral("_level0.bgPathStr")),
              QStringLiteral("randomize.swf;"));
    EXPECT_EQ(stage().GetVariable(QStringLiteral("_level0.logoPaths")), QString());
}

TEST_F(StageSetup, RandomBackgroundRewritesOnlyTheIndexAndNeverDrawsTheLast) {
    // Index 2 equals the index shown in most rows and is the text that the expected result
    // replaces below, so the two must be changed together.
    const QString dj2 = QString(presetProfiles().at(1).description)
                            .replace(QStringLiteral("<backgroundIndex>8</backgroundIndex>"),
                                     QStringLiteral("<backgroundIndex>2</backgroundIndex>"));
    // With four names the draw is multiplied by four and cut to a whole number: 0.25 gives 1, 0.5
    // gives 2 and 0.99 gives 3. A result of 0 or one equal to the shown index sends nothing.
    const struct {
        const char* list;
        const char* shownIndex;
        double draw;
        const char* sentIndex;  // nullptr: nothing sent
    } cases[] = {
        {"", "2", 0.9, nullptr},
        {"a.swf", "2", 0.9, nullptr},
        {"a.swf;b.swf;c.swf;d.swf", "2", 0.1, nullptr},  // r = 0, the random entry
        {"a.swf;b.swf;c.swf;d.swf", "2", 0.5, nullptr},  // r = 2, already shown
        {"a.swf;b.swf;c.swf;d.swf", "2", 0.25, "1"},
        {"a.swf;b.swf;c.swf;d.swf", "2", 0.99, "3"},  // never 4, the last scene
        {"a.swf;b.swf;c.swf;d.swf", "", 0.25, "2"},   // nothing reported yet: sent unchanged
    };
    for (const auto& c : cases) {
        // All rows share one stage, so its log is emptied before each; otherwise the record sent
        // for an earlier row would be counted again.
        stage().clearLog();
        sv.strBackgroundList = QLatin1String(c.list);
        sv.strBackgroundIndex = QLatin1String(c.shownIndex);
        sv.strCurrentDJ = dj2 + QStringLiteral(" Packs:Default; Default");
        random().script({c.draw});
        SetRandomBackground(dj);
        // A skipped change must leave the stage without a single call, not just without a new
        // record.
        if (!c.sentIndex) {
            EXPECT_TRUE(stage().log().isEmpty()) << c.list << " draw " << c.draw;
            continue;
        }
        QString expected = dj2 + QStringLiteral(" Packs:Default; Default");
        expected.replace(QStringLiteral("<backgroundIndex>2</backgroundIndex>"),
                         QStringLiteral("<backgroundIndex>%1</backgroundIndex>")
                             .arg(QLatin1String(c.sentIndex)));
        // Everything but the index has to survive, the packs suffix included, both in the kept
        // record and in the text sent.
        EXPECT_EQ(sv.strCurrentDJ, expected);
        EXPECT_EQ(stage().writes(QStringLiteral("_level0.xmlString")), QStringList{expected});
    }
    EXPECT_TRUE(errorLog().isEmpty());
}

TEST_F(StageSetup, ADamagedDJOnStageIsReplacedBeforeABackgroundChange) {
    sv.strBackgroundList = QStringLiteral("a.swf;b.swf");
    sv.strBackgroundIndex = QStringLiteral("5");
    // Only hairColor is present, so there is no background index to rewrite and the built-in
    // record has to take its place first.
    sv.strCurrentDJ = QStringLiteral("<DJ lastSaved=''><hairColor>1</hairColor></DJ>");
    // With two names 0.75 gives index 1 (0.75 * 2 = 1.5), which differs from the 5 reported as
    // shown, so the change goes ahead.
    random().script({0.75, 0.75});
    SetRandomBackground(dj);
    SetRandomBackground(dj);
    EXPECT_EQ(sv.strCurrentDJ, QString(kFallback).replace(QStringLiteral("<backgroundIndex>5<"),
                                                          QStringLiteral("<backgroundIndex>1<")) +
                                   QStringLiteral(" Packs:Default; Default"));
    // The first call leaves a whole record in strCurrentDJ, so the second finds nothing to
    // complain about.
    EXPECT_EQ(errorLog().size(), 1) << "said once";
}

TEST_F(StageSetup, ContentFoldersAreFoundInAnyLetterCase) {
    QDir app(t.appPath());
    // rmdir only removes an empty folder. It has to go, or the exact name would be found before
    // the lower-case one.
    app.rmdir(QStringLiteral("DJWords"));
    app.mkpath(QStringLiteral("djwords"));
    app.mkpath(QStringLiteral("EFFECTS"));
    // Made out of order and with other file types among them: only the two .mpg files count, in
    // either letter case, and they come back sorted.
    for (const char* name : {"b.MPG", "a.mpg", "notes.txt", "c.mp3"})
        QFile(app.filePath(QStringLiteral("EFFECTS/") + QLatin1String(name)))
            .open(QIODevice::WriteOnly);
    // The folders must already exist here, because the paths are taken from the names found on the
    // disk.
    applyStartValues(dj);
    GetEffects(dj);
    EXPECT_EQ(sv.strWordsPath, t.appPath() + QStringLiteral("/djwords/"));
    // The leading empty string lets the effects count from 1, and intEffectCount leaves it out:
    // three entries, two effects.
    EXPECT_EQ(sv.arrEffects,
              (QStringList{QString(), QStringLiteral("a.mpg"), QStringLiteral("b.MPG")}));
    EXPECT_EQ(sv.intEffectCount, 2);
}

}  // namespace
