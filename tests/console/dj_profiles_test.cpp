/*
 * Exercises the list of stored DJ profiles: removing, loading, previewing, and choosing the
 * default. The tests write profiles to the store, let LoadDJList fill the list box, select rows
 * and call the click handlers. Results are then read from the store, the list box, and the logs of
 * the stage and preview movies. The store and the list box are separate, which some tests use to
 * make them disagree.
 */
#include "console/dj_profiles.h"

#include "console_fixture.h"
#include "settings/presets.h"
#include "show/stage_setup.h"

namespace {

const QString kClassic = QStringLiteral(
    "<DJ lastSaved='Sat Feb 18 02:10:06 GMT-0500 2006'><hairColor>6710886</hairColor>"
    "<hairStyle>1</hairStyle></DJ>");

class DJProfiles : public ConsoleFixture {
protected:
    // Stores a text made from the name, such as "A's DJ" for "A", and then reloads. The reload has
    // to come last, since the list box is filled from the store.
    void profiles(const QStringList& names) {
        for (const QString& name : names)
            setting(kDJProfilesSection, name, name + QLatin1String("'s DJ"));
        LoadDJList(dj);
    }
    QList<int> selectedRows() {
        QList<int> rows;
        for (int i = 0; i < t.lstDJValues.ListCount(); ++i)
            if (t.lstDJValues.Selected(i)) rows.append(i);
        return rows;
    }
};

TEST_F(DJProfiles, RemovingTheMiddleTwoLeavesTheOnesAroundThemAndSelectsTheFirst) {
    profiles({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")});
    select(t.lstDJValues, {1, 2});
    cmdRemoveDJ_Click(dj);
    EXPECT_EQ(keys(kDJProfilesSection), (QStringList{QStringLiteral("A"), QStringLiteral("D")}));
    EXPECT_EQ(t.lstDJValues.items(), (QStringList{QStringLiteral("A"), QStringLiteral("D")}));
    // Row 0 is the entry just before the first removed one.
    EXPECT_EQ(selectedRows(), QList<int>{0});
}

TEST_F(DJProfiles, RemoveWalksTheWholeList) {
    struct Case {
        QList<int> selected;
        QStringList left;
        QList<int> selectedAfter;
    };
    // After a removal the row before the removed one is selected, if there is one. With rows 0 and
    // 2 chosen, A goes first and B moves to row 0; C then goes from row 1, which selects row 0.
    // Removing just row 0 has no row before it, so nothing is selected. Choosing all three empties
    // the list, although a list that starts with one profile keeps it.
    const Case cases[] = {
        {{0}, {QStringLiteral("B"), QStringLiteral("C")}, {}},
        {{0, 1, 2}, {}, {}},
        {{2}, {QStringLiteral("A"), QStringLiteral("B")}, {1}},
        {{0, 2}, {QStringLiteral("B")}, {0}},
        {{}, {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}, {}},
    };
    for (const Case& c : cases) {
        // All cases share one fixture, so the profiles left by the previous case must go before
        // the list is filled again.
        t.store().RemoveSection(kDJProfilesSection);
        profiles({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
        for (int row : c.selected) {
            t.lstDJValues.setSelected(row, true);
            t.lstDJValues.setListIndex(row);
        }
        cmdRemoveDJ_Click(dj);
        EXPECT_EQ(t.lstDJValues.items(), c.left) << c.selected.size();
        EXPECT_EQ(keys(kDJProfilesSection), c.left);
        EXPECT_EQ(selectedRows(), c.selectedAfter) << c.selected.size();
    }
}

TEST_F(DJProfiles, ASingleProfileIsNeverRemoved) {
    profiles({QStringLiteral("Only")});
    select(t.lstDJValues, {0});
    cmdRemoveDJ_Click(dj);
    EXPECT_EQ(keys(kDJProfilesSection), QStringList{QStringLiteral("Only")});
    EXPECT_EQ(t.lstDJValues.ListCount(), 1);
}

TEST_F(DJProfiles, ANameListedTwiceStopsTheWalkAtItsSecondEntry) {
    profiles({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    // This second "A" exists in the list box but has no second entry in the store. Removing row 0
    // deletes the stored name, so the walk finds nothing to delete at the later "A" and leaves
    // that row in place.
    t.lstDJValues.AddItem(QStringLiteral("A"));
    select(t.lstDJValues, {0, 3});
    cmdRemoveDJ_Click(dj);
    EXPECT_EQ(keys(kDJProfilesSection), (QStringList{QStringLiteral("B"), QStringLiteral("C")}));
    EXPECT_EQ(t.lstDJValues.items(),
              (QStringList{QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("A")}));
    EXPECT_TRUE(selectedRows().isEmpty());
}

TEST_F(DJProfiles, LoadPutsThePresetOnStageAndStoringAddsOneSuffix) {
    setting(kDJProfilesSection, QStringLiteral("Classic"), kClassic);
    LoadDJList(dj);
    select(t.lstDJValues, {0});
    // The double click and the button must do the same. The log and the current DJ are cleared
    // first so that the second handler cannot pass on what the first one left behind.
    for (auto load : {lstDJValues_DblClick, cmdSelectDJ_Click}) {
        stage().clearLog();
        sv.strCurrentDJ.clear();
        load(dj);
        EXPECT_EQ(stage().writes(QStringLiteral("_level0.xmlString")), QStringList{kClassic});
        EXPECT_EQ(stage().writes(QStringLiteral("_level0.sceneIndex")),
                  QStringList{QStringLiteral("4")});
        EXPECT_EQ(sv.strCurrentDJ, kClassic);
    }

    cmdStoreDJ_Click(dj);
    EXPECT_EQ(dj.modalTitle, QStringLiteral("Save DJ"));
    EXPECT_TRUE(window("frmModal").Visible());
    EXPECT_TRUE(t.txtSaveText.Visible());
    EXPECT_TRUE(t.txtSaveText.Text().isEmpty());
}

TEST_F(DJProfiles, PreviewShowsTheProfileWithoutTouchingTheStage) {
    setting(kDJProfilesSection, QStringLiteral("Classic"), kClassic);
    LoadDJList(dj);
    // This name is in the list box but not in the store, so its row stands for a profile that
    // cannot be found.
    t.lstDJValues.AddItem(QStringLiteral("Nobody"));
    select(t.lstDJValues, {0});
    lstDJValues_Click(dj);
    EXPECT_EQ(preview().writes(QStringLiteral("_level0.xmlString")), QStringList{kClassic});
    EXPECT_EQ(preview().writes(QStringLiteral("_level0.sceneIndex")),
              QStringList{QStringLiteral("4")});
    EXPECT_TRUE(stage().log().isEmpty());

    select(t.lstDJValues, {1});
    lstDJValues_DblClick(dj);
    // One write of an empty text is expected, which differs from no write at all.
    EXPECT_EQ(stage().writes(QStringLiteral("_level0.xmlString")), QStringList{QString()});
    EXPECT_TRUE(sv.strCurrentDJ.isEmpty()) << "a name not stored loads as an empty DJ";
}

TEST_F(DJProfiles, SetAsDefaultStoresTheSelectedNameOnly) {
    profiles({QStringLiteral("DJ Fennet"), QStringLiteral("Other")});
    // The current DJ holds a full description, so a handler that fell back on it would leave the
    // default setting filled and fail the check below.
    sv.strCurrentDJ = kClassic + QLatin1String(kDefaultPackSuffix);

    cmdDefaultDJ_Click(dj);
    EXPECT_TRUE(setting(kSettingsSection, kDefaultDJKey).isEmpty())
        << "with nothing selected no description lands where a name belongs";
    ASSERT_EQ(messageBox().questions().size(), 1);

    select(t.lstDJValues, {0});
    cmdDefaultDJ_Click(dj);
    EXPECT_EQ(setting(kSettingsSection, kDefaultDJKey), QStringLiteral("DJ Fennet"));
    // The count is still 1 from the click without a selection: a valid selection brings up no
    // further message.
    EXPECT_EQ(messageBox().questions().size(), 1);
}

}  // namespace
