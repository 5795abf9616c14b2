/*
 * Checks how music folders move between the settings store, the folder tables in sv() and the list
 * box lstMusicLocations. One settings section holds the folders in use and another the discovered
 * ones. Loading turns the sections into tables, and SetMusicFolders fills the list from the
 * discovered folders and ticks those in use. The list may show shortened paths, so
 * sv().arrLocationPaths keeps the full ones under the same index, and removal must keep both in
 * step.
 */
#include "library/music_locations.h"

#include "library/music_tree.h"
#include "support/test_engine.h"

#include <gtest/gtest.h>
#include <QDir>

namespace {

// Sections of the settings store: kFolders holds the folders in use, kAvailable the discovered
// ones that the list offers.
const QString kFolders = QStringLiteral("Folders");
const QString kAvailable = QStringLiteral("AvailableFolders");

class MusicLocationsTest : public ::testing::Test {
protected:
    QString folder(const QString& name) { return makeFolder(m_t.musicRoot() + u'/' + name); }
    // The path itself is the key and its last part the value, so a path ending in /Rock is stored
    // with the value "Rock".
    void addKey(const QString& section, const QString& path) {
        m_t.store().WriteSetting(section, path, path.section(u'/', -1));
    }
    TestEngine m_t;
};

// A dropped folder leaves an empty row at the end, so the tables keep their size: four keys and
// the mix folder make five rows, of which B's becomes the blank one. Code that walks these tables
// must expect such rows.
TEST_F(MusicLocationsTest, ValidationPutsExistingFoldersFirstAndFreesOneRowPerDroppedFolder) {
    const QString a = folder(QStringLiteral("A")), b = folder(QStringLiteral("B")),
                  c = folder(QStringLiteral("C")), d = folder(QStringLiteral("D"));
    for (const QString& path : {a, b, c, d}) {
        addKey(kFolders, path);
        addKey(kAvailable, path);
    }
    // The folder goes but its keys stay in both sections, which is the state that validation has
    // to tidy up.
    QDir(b).removeRecursively();
    const QString mixes = m_t.appPath() + QStringLiteral("/Mixes");

    SetValidFolders(m_t.dj());

    const FolderTable expectedInUse = {{a, "A"}, {c, "C"}, {d, "D"}, {mixes, "Mixes"}, {}};
    EXPECT_EQ(m_t.sv().varMusicFolders, expectedInUse);
    const FolderTable expectedAvailable = {{a, "A"}, {c, "C"}, {d, "D"}, {}};
    EXPECT_EQ(m_t.sv().varAvailableFolders, expectedAvailable);
    EXPECT_EQ(m_t.store().ReadSetting(kFolders, mixes), QStringLiteral("Mixes"));
}

// The mix folder is added even when the store is empty, to the genre folders as well, but it does
// not count as a discovered folder.
TEST_F(MusicLocationsTest, AnEmptySectionGivesNoRowsAndTheMixFolderIsAlwaysInUse) {
    LoadMusicFolders(m_t.dj());
    const FolderTable onlyMixes = {{m_t.appPath() + QStringLiteral("/Mixes"), "Mixes"}};
    EXPECT_EQ(m_t.sv().varMusicFolders, onlyMixes);
    EXPECT_EQ(m_t.sv().varGenreFolders, onlyMixes);
    EXPECT_TRUE(m_t.sv().varAvailableFolders.empty());
}

// Up to 51 characters are shown whole. From 52 on, the first 15, three dots and the last 24
// remain, which makes 42 however long the path is.
TEST_F(MusicLocationsTest, LongPathsAreShownShortened) {
    struct Case {
        int length;
        int shownLength;
    };
    for (const Case& c : {Case{10, 10}, Case{51, 51}, Case{52, 42}, Case{60, 42}}) {
        QString path;
        // Running through the alphabet makes a cut at the wrong place visible: with 52 characters,
        // the tail has to start at index 28, a "c".
        for (int i = 0; i < c.length; ++i) path.append(QChar(u'a' + i % 26));
        const QString shown = shortenLocationPath(path);
        EXPECT_EQ(shown.size(), c.shownLength) << c.length;
        if (c.length >= 52) {
            EXPECT_EQ(shown, path.left(15) + QStringLiteral("...") + path.right(24));
        }
    }
}

// Rock is listed before Jazz, so the order is that of the keys and not alphabetical.
TEST_F(MusicLocationsTest, TheListShowsTheDiscoveredFoldersAndTicksThoseInUse) {
    const QString rock = folder(QStringLiteral("Rock"));
    const QString jazz = folder(QStringLiteral("Jazz"));
    const QString longOne = folder(QStringLiteral("A folder whose name is long enough to be cut"));
    for (const QString& path : {rock, jazz, longOne}) addKey(kAvailable, path);
    addKey(kFolders, jazz);
    // The upper-case path is a different key, so it must not tick the folder found as Rock.
    m_t.store().WriteSetting(kFolders, rock.toUpper(), QStringLiteral("ROCK"));

    SetMusicFolders(m_t.dj());

    EXPECT_EQ(m_t.lstMusicLocations.items(),
              (QStringList{rock, jazz, shortenLocationPath(longOne)}));
    // The full path has to be kept apart, because it cannot be recovered from a shortened text.
    EXPECT_EQ(m_t.sv().arrLocationPaths[2], longOne);
    EXPECT_FALSE(m_t.lstMusicLocations.Checked(0)) << "letter case counts";
    EXPECT_TRUE(m_t.lstMusicLocations.Checked(1));
    EXPECT_FALSE(m_t.lstMusicLocations.Checked(2));
}

TEST_F(MusicLocationsTest, RemoveDeletesTheKeysAndKeepsPathsAlignedWithTheList) {
    QStringList paths;
    for (int i = 0; i < 5; ++i) {
        paths.append(
            folder(QStringLiteral("Folder %1 with a name that makes the path long").arg(i)));
        addKey(kAvailable, paths.back());
    }
    addKey(kFolders, paths[2]);
    SetMusicFolders(m_t.dj());
    // Makes sure that the shown text is shortened, so a removal that took its key from the list
    // text would miss the stored one.
    ASSERT_GE(paths[2].size(), 60);

    m_t.lstMusicLocations.setListIndex(2);
    RemoveMusicLocation(m_t.dj());

    EXPECT_EQ(m_t.lstMusicLocations.ListCount(), 4);
    EXPECT_EQ(m_t.store().ReadSetting(kFolders, paths[2], QStringLiteral("gone")), "gone");
    EXPECT_EQ(m_t.store().ReadSetting(kAvailable, paths[2], QStringLiteral("gone")), "gone");
    for (int k = 0; k < 4; ++k) {
        // Entries behind the removed one move up by one: position 2 now holds folder 3 and
        // position 3 holds folder 4.
        const QString expected = paths[k < 2 ? k : k + 1];
        EXPECT_EQ(m_t.sv().arrLocationPaths[k], expected);
        EXPECT_EQ(m_t.lstMusicLocations.List(k), shortenLocationPath(expected));
    }
    // The slot that became free is cleared, so that it does not repeat the last path.
    EXPECT_TRUE(m_t.sv().arrLocationPaths[4].isEmpty());
}

// The tick exists in the list alone and kFolders has no key for it, so removal has to cope with a
// key that is not there.
TEST_F(MusicLocationsTest, RemoveOfAnEntryTickedButNotYetAppliedStillRemovesIt) {
    const QString rock = folder(QStringLiteral("Rock"));
    addKey(kAvailable, rock);
    SetMusicFolders(m_t.dj());
    m_t.lstMusicLocations.setChecked(0, true);
    m_t.lstMusicLocations.setListIndex(0);

    RemoveMusicLocation(m_t.dj());

    EXPECT_EQ(m_t.lstMusicLocations.ListCount(), 0);
    EXPECT_TRUE(m_t.store().ListSettings(kAvailable).isEmpty());
}

// No list index is set, so there is no entry to act on, and neither the list nor the store may
// change.
TEST_F(MusicLocationsTest, RemoveWithNothingHighlightedDoesNothing) {
    addKey(kAvailable, folder(QStringLiteral("Rock")));
    SetMusicFolders(m_t.dj());
    RemoveMusicLocation(m_t.dj());
    EXPECT_EQ(m_t.lstMusicLocations.ListCount(), 1);
    EXPECT_EQ(m_t.store().ListSettings(kAvailable).size(), 1);
}

TEST_F(MusicLocationsTest, BrowseScansTheChosenTreeAndListsItsFoldersUnticked) {
    makeFile(m_t.musicRoot() + QStringLiteral("/Music/Rock/a.mp3"));
    // The chosen path ends at the first null character; whatever follows it in the buffer must be
    // ignored.
    m_t.fakes().folderBrowser.choose(m_t.musicRoot() + QStringLiteral("/Music") + QChar(0) +
                                     QStringLiteral("junk"));
    int reports = 0;

    const ScanOutcome outcome = BrowseMusicLocation(m_t.dj(), [&reports](int) {
        ++reports;
        return true;
    });

    EXPECT_EQ(m_t.fakes().folderBrowser.titles(), QStringList{QLatin1String(kBrowseTitle)});
    // Only Rock holds a song. Its parent Music is scanned as well but not registered.
    EXPECT_EQ(outcome.foldersRegistered, 1);
    EXPECT_EQ(m_t.lstMusicLocations.items(),
              QStringList{m_t.musicRoot() + QStringLiteral("/Music/Rock")});
    EXPECT_FALSE(m_t.lstMusicLocations.Checked(0));
    EXPECT_EQ(m_t.store().ListSettings(kFolders).size(), 1) << "only the mix folder";
}

// No folder was chosen beforehand, which the fake browser treats as a cancel. The entry "kept"
// shows that the list is not refilled in that case.
TEST_F(MusicLocationsTest, CancelledBrowseOnlyWritesTheMixFolderKey) {
    m_t.lstMusicLocations.AddItem(QStringLiteral("kept"));
    BrowseMusicLocation(m_t.dj());
    EXPECT_EQ(m_t.lstMusicLocations.items(), QStringList{QStringLiteral("kept")});
    EXPECT_EQ(m_t.store().ListSettings(kFolders),
              (SettingList{{m_t.appPath() + QStringLiteral("/Mixes"), QStringLiteral("Mixes")}}));
}

}  // namespace
