/*
 * Checks how PopulateGenres() turns stored music locations into the genre box, and how names and
 * paths convert into each other. The fixture creates real folders and writes their settings rows;
 * the box is then rebuilt from the store, and the tests read its entries and its selected text.
 */
#include "library/genres.h"

#include "library/music_locations.h"
#include "library/music_tree.h"
#include "support/test_engine.h"

#include <gtest/gtest.h>
#include <QDir>

namespace {

class GenresTest : public ::testing::Test {
protected:
    // The last path part becomes the name, so "one/rock" and "two/Rock" give names that differ
    // only in case.
    void addLocation(const QString& relative) {
        const QString path = makeFolder(m_t.musicRoot() + u'/' + relative);
        m_t.store().WriteSetting(QStringLiteral("Folders"), path, path.section(u'/', -1));
    }
    TestEngine m_t;
};

TEST_F(GenresTest, TheBoxHoldsTheSortedNamesThenSearchAndSelectsTheFirstLocation) {
    addLocation(QStringLiteral("Rock"));
    addLocation(QStringLiteral("ambient"));
    writeMixFolderKey(m_t.dj());
    addLocation(QStringLiteral("Jazz"));
    PopulateGenres(m_t.dj(), m_t.sv().varMusicFolders);
    EXPECT_EQ(m_t.cboGenres.items(),
              (QStringList{"ambient", "Jazz", "Mixes", "Rock", "Search..."}));
    // Rock was stored first, so it is selected although ambient heads the sorted box.
    EXPECT_EQ(m_t.cboGenres.Text(), QStringLiteral("Rock"));
}

TEST_F(GenresTest, NamesEqualApartFromCaseKeepTheirTableOrder) {
    addLocation(QStringLiteral("one/rock"));
    addLocation(QStringLiteral("two/Rock"));
    addLocation(QStringLiteral("three/ROCK"));
    addLocation(QStringLiteral("Élan"));
    addLocation(QStringLiteral("_Under"));
    PopulateGenres(m_t.dj(), m_t.sv().varMusicFolders);
    // Case is ignored in sorting, so the three spellings stay in the order they were stored. Mixes
    // appears without being added by the test, and Search... stays last, outside the sorting.
    EXPECT_EQ(m_t.cboGenres.items(),
              (QStringList{"Mixes", "rock", "Rock", "ROCK", "_Under", "Élan", "Search..."}));
    EXPECT_EQ(m_t.cboGenres.Text(), QStringLiteral("rock"));
}

TEST_F(GenresTest, WithOnlyTheMixFolderTheBoxHoldsMixesAndSearch) {
    PopulateGenres(m_t.dj(), m_t.sv().varMusicFolders);
    EXPECT_EQ(m_t.cboGenres.items(), (QStringList{"Mixes", "Search..."}));
    EXPECT_EQ(m_t.cboGenres.Text(), QStringLiteral("Mixes"));
}

TEST_F(GenresTest, ARebuildReplacesTheOldEntriesAndSkipsDroppedFolders) {
    addLocation(QStringLiteral("Rock"));
    PopulateGenres(m_t.dj(), m_t.sv().varMusicFolders);
    addLocation(QStringLiteral("Gone"));
    // Only the folder goes; its settings row stays, so the rebuild itself has to notice that the
    // folder is missing.
    QDir(m_t.musicRoot() + QStringLiteral("/Gone")).removeRecursively();
    PopulateGenres(m_t.dj(), m_t.sv().varMusicFolders);
    EXPECT_EQ(m_t.cboGenres.items(), (QStringList{"Mixes", "Rock", "Search..."}));
}

TEST_F(GenresTest, TheBoxTakesAtMostTwoThousandGenres) {
    // G0000 to G2004 are five more than fit. The expected 2001 is 2000 genres plus the Search...
    // entry.
    for (int i = 0; i < 2005; ++i) addLocation(QStringLiteral("G%1").arg(i, 4, 10, QChar(u'0')));
    PopulateGenres(m_t.dj(), m_t.sv().varMusicFolders);
    EXPECT_EQ(m_t.cboGenres.ListCount(), 2001);
    EXPECT_EQ(m_t.cboGenres.items().last(), QStringLiteral("Search..."));
    EXPECT_EQ(m_t.cboGenres.Text(), QStringLiteral("G0000"));
}

TEST_F(GenresTest, GenreNameIsTheFolderThatHoldsTheFile) {
    // A file with no folder, or directly under the root slash, has no genre and gives an empty
    // name.
    const QList<QPair<QString, QString>> cases = {
        {"/home/me/Music/Rock/Song.mp3", "Rock"},
        {"Song.mp3", ""},
        {"/Song.mp3", ""},
        {"Rock/Song.mp3", "Rock"},
        {"/m/Guns N' Roses/Été.mp3", "Guns N' Roses"},
    };
    for (const auto& [path, genre] : cases)
        EXPECT_EQ(GetGenreName(QString(), path), genre) << path.toStdString();
}

TEST_F(GenresTest, ConvertToPathFindsTheFirstExactNameWithATrailingSlash) {
    // The blank first row would equal an empty name, yet that lookup must find nothing. Of the two
    // Rock rows the earlier one wins, and "rock" finds none because case counts here.
    m_t.sv().varGenreFolders = {
        {}, {"/d/Music/Rock", "Rock"}, {"/e/Other/Rock", "Rock"}, {"/d/Music/Jazz", "Jazz"}};
    EXPECT_EQ(ConvertToPath(m_t.dj(), QStringLiteral("Rock")), QStringLiteral("/d/Music/Rock/"));
    EXPECT_EQ(ConvertToPath(m_t.dj(), QStringLiteral("rock")), QString());
    EXPECT_EQ(ConvertToPath(m_t.dj(), QString()), QString()) << "a freed row is no genre";
}

}  // namespace
