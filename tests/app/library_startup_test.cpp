/*
 * Loads the main form on a test engine and checks what it reads from the store: the genre folders,
 * their count and the entries of the genre box. Folders must be written to the store before the
 * load.
 */
#include "app/startup.h"

#include "library/music_tree.h"
#include "support/test_engine.h"

#include <gtest/gtest.h>

namespace {

TEST(LibraryStartup, TheStartUpReadsTheLocationsAndFillsTheGenreBox) {
    TestEngine t;
    const QString rock = makeFolder(t.musicRoot() + QStringLiteral("/Rock"));
    t.store().WriteSetting(QStringLiteral("Folders"), rock, QStringLiteral("Rock"));

    frmMainDJ_Load(t.dj());

    EXPECT_EQ(t.sv().strNewestSongDate, QStringLiteral("01/01/1971"));
    EXPECT_EQ(t.sv().varGenreFolders, t.sv().varMusicFolders);
    // The mix folder counts too, so one genre gives 2.
    EXPECT_EQ(t.sv().intFolderCount, 2);
    EXPECT_EQ(t.cboGenres.items(), (QStringList{"Mixes", "Rock", "Search..."}));
    EXPECT_EQ(t.cboGenres.Text(), QStringLiteral("Rock"));
}

TEST(LibraryStartup, WithOnlyTheMixFolderTheFolderCountIsOne) {
    TestEngine t;
    frmMainDJ_Load(t.dj());
    EXPECT_EQ(t.sv().intFolderCount, 1);
    EXPECT_EQ(t.cboGenres.items(), (QStringList{"Mixes", "Search..."}));
}

}  // namespace
