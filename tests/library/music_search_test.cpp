/*
 * Checks the song search: which files match a text, how they are named and sorted, and where their
 * folders are recorded. A search reads the folders in use, or the discovered ones when
 * chkAllFolders is ticked, applies the age and explicit filters and fills lstPickList. The folder
 * of each line goes to sv().arrSearchPaths, which counts from 1 while the list counts from 0. When
 * folders could be searched, the search fields give way to the list.
 */
#include "library/music_search.h"

#include "library/music_tree.h"
#include "library/popularity.h"
#include "support/test_engine.h"

#include <gtest/gtest.h>

namespace {

class MusicSearchTest : public ::testing::Test {
protected:
    // Puts the controls into the state before a search, because a search switches them over and
    // the tests check that change. fillAgeBox leaves "Any Date" chosen, so age plays no part
    // unless a test selects another entry.
    MusicSearchTest() {
        fillAgeBox(m_t.cboAge);
        m_t.txtSearchMusic.setVisible(true);
        m_t.cboAge.setVisible(true);
        m_t.chkAllFolders.setVisible(true);
        m_t.lstPickList.setVisible(false);
    }
    // Adds the folder straight to the table in use, without going through the settings store.
    QString location(const QString& name, const QStringList& files) {
        const QString path = makeFolder(m_t.musicRoot() + u'/' + name);
        makeFiles(path, files);
        m_t.sv().varMusicFolders.push_back({path, name});
        return path;
    }
    QStringList search(const QString& text) {
        m_t.txtSearchMusic.setText(text);
        SearchMusic(m_t.dj());
        return m_t.lstPickList.items();
    }
    TestEngine m_t;
};

// File names lose the same characters as the search text, so "Rock-n-Roll" becomes "rocknroll" and
// finds Rock'n'Roll. Spaces stay, which is why "Rock n Roll Party" is found by "n Roll" but not by
// "Rock-n-Roll". The extension takes part in the match, so "mp3" finds every song, as does an
// empty text.
TEST_F(MusicSearchTest, TheNeedleDropsApostrophesDotsAndHyphensAndIgnoresCase) {
    location(QStringLiteral("Rock"), {"RocknRoll.mp3", "Rock'n'Roll.mp3", "Rock n Roll Party.mp3",
                                      "rock-n-roll live.mp3", "Jazz.mp3"});
    struct Case {
        const char* text;
        QStringList found;
    };
    const QList<Case> cases = {
        {"Rock-n-Roll", {"Rock'n'Roll", "rock-n-roll live", "RocknRoll"}},
        {"rock'n.roll", {"Rock'n'Roll", "rock-n-roll live", "RocknRoll"}},
        {"n Roll", {"Rock n Roll Party"}},
        {"mp3", {"Jazz", "Rock n Roll Party", "Rock'n'Roll", "rock-n-roll live", "RocknRoll"}},
        {"", {"Jazz", "Rock n Roll Party", "Rock'n'Roll", "rock-n-roll live", "RocknRoll"}},
        {"polka", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(search(QString::fromUtf8(c.text)), c.found) << c.text;
}

// Left out are other extensions, a name without a dot and a folder named like a song. LOUD.MPG is
// listed but gets no video prefix, as letter case counts for the prefix.
TEST_F(MusicSearchTest, ListsSongsVideosAndMixesWithTheirPrefixesAndNothingElse) {
    location(QStringLiteral("Mixed"), {"Dance.mpg", "Friday.pla", "Song.wav", "Tune.mp3",
                                       "LOUD.MPG", "notes.txt", "mp3", "Dance.mp3.bak"});
    makeFolder(m_t.musicRoot() + QStringLiteral("/Mixed/Folder.mp3"));
    EXPECT_EQ(search(QString()),
              (QStringList{"(mix) - Friday", "(video) - Dance", "LOUD", "Song", "Tune"}));
}

TEST_F(MusicSearchTest, TheAgeBoxLeavesOutOlderFiles) {
    m_t.fakes().clock.set(QDateTime(QDate(2026, 12, 13), QTime(12, 0)));
    const QString rock = location(QStringLiteral("Rock"), {});
    makeFile(rock + QStringLiteral("/New Song.mp3"), QDateTime(QDate(2026, 12, 10), QTime(9, 0)));
    makeFile(rock + QStringLiteral("/Old Song.mp3"), QDateTime(QDate(2026, 12, 3), QTime(9, 0)));
    // Entry 1 is "Within 1 Week": on 13 December the song of the 10th is three days old and stays,
    // while that of the 3rd is ten days old and goes.
    m_t.cboAge.setListIndex(1);
    EXPECT_EQ(search(QStringLiteral("Song")), QStringList{"New Song"});
    m_t.cboAge.setListIndex(0);
    EXPECT_EQ(search(QStringLiteral("Song")), (QStringList{"New Song", "Old Song"}));
}

TEST_F(MusicSearchTest, TheExplicitFilterLeavesOutMarkedSongs) {
    const QString rock = location(QStringLiteral("Rock"), {"Clean.mp3", "Dirty.mp3"});
    // The mark is stored in a section named after the full path of the song, so it belongs to one
    // file in one folder.
    m_t.store().WriteSetting(QStringLiteral("SongInfo\\") + rock + QStringLiteral("/Dirty.mp3"),
                             QStringLiteral("Explicit"), QStringLiteral("Yes"));
    m_t.sv().blnFilterExplicit = true;
    EXPECT_EQ(search(QString()), QStringList{"Clean"});
    m_t.sv().blnFilterExplicit = false;
    EXPECT_EQ(search(QString()), (QStringList{"Clean", "Dirty"}));
}

TEST_F(MusicSearchTest, ResultsOfSeveralFoldersMergeAndKeepTheirFolders) {
    const QString rock = location(QStringLiteral("Rock"), {"b.mp3", "D.mp3"});
    const QString jazz = location(QStringLiteral("Jazz"), {"a.mp3", "c.mpg", "Été.mp3"});
    // A blank row such as validation leaves behind must be passed over.
    m_t.sv().varMusicFolders.push_back({});
    const QString other = makeFolder(m_t.musicRoot() + QStringLiteral("/Other"));
    makeFiles(other, {"B.mp3"});
    m_t.sv().varAvailableFolders = {{other, "Other"}, {rock, "Rock"}};

    EXPECT_EQ(search(QString()), (QStringList{"(video) - c", "a", "b", "D", "Été"}));
    // Results are sorted across folders without regard to case, so each line needs its own folder:
    // Jazz for c and a, Rock for b and D, Jazz for Été.
    const QStringList folders{jazz + u'/', jazz + u'/', rock + u'/', rock + u'/', jazz + u'/'};
    for (int line = 0; line < 5; ++line)
        EXPECT_EQ(m_t.sv().arrSearchPaths[line + 1], folders[line]) << line;
    EXPECT_EQ(m_t.sv().arrSearchNames[0], QString());
    EXPECT_FALSE(m_t.txtSearchMusic.Visible());
    EXPECT_FALSE(m_t.cboAge.Visible());
    EXPECT_FALSE(m_t.chkAllFolders.Visible());
    EXPECT_TRUE(m_t.lstPickList.Visible());

    // Now varAvailableFolders is searched instead. Jazz is not in it, so just Other and Rock can
    // contribute.
    m_t.chkAllFolders.setValue(true);
    EXPECT_EQ(search(QStringLiteral("b")), (QStringList{"B", "b"}));
    EXPECT_EQ(m_t.sv().arrSearchPaths[1], other + u'/');
    EXPECT_EQ(m_t.sv().arrSearchPaths[2], rock + u'/');
    // The search before filled slots 1 to 5 and this one fills two, so slot 3 would still hold an
    // old name if it were not cleared.
    EXPECT_TRUE(m_t.sv().arrSearchNames[3].isEmpty()) << "no stale result after the list";
}

// With nothing to search the user must be able to change the input, so the fields are not swapped
// for the list.
TEST_F(MusicSearchTest, WithoutAnyExistingFolderTheSearchFieldsStayVisible) {
    m_t.sv().varMusicFolders = {{QStringLiteral("/no/such/folder"), "Gone"}, {}};
    EXPECT_TRUE(search(QString()).isEmpty());
    EXPECT_TRUE(m_t.txtSearchMusic.Visible());
    EXPECT_FALSE(m_t.lstPickList.Visible());
}

TEST_F(MusicSearchTest, StopsAtTwoThousandResults) {
    QStringList names;
    // Padding to four digits gives names such as "song 0007.mp3".
    for (int i = 0; i < 2100; ++i)
        names.append(QStringLiteral("song %1.mp3").arg(i, 4, 10, QChar(u'0')));
    location(QStringLiteral("Big"), names);
    EXPECT_EQ(search(QStringLiteral("song")).size(), kMaxSearchResults);
    // Results start at slot 1, so the last one sits at kMaxSearchResults itself, and the slot
    // after it must exist and be empty.
    EXPECT_FALSE(m_t.sv().arrSearchPaths[kMaxSearchResults].isEmpty());
    EXPECT_TRUE(m_t.sv().arrSearchPaths[kMaxSearchResults + 1].isEmpty());
}

}  // namespace
