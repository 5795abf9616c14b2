/*
 * Checks the names listGenreSongs() gives for a folder of real files: which files count, how
 * videos and mixes are marked, and what the explicit filter leaves out.
 */
#include "library/genre_listing.h"

#include "library/music_tree.h"
#include "support/test_engine.h"

#include <gtest/gtest.h>

namespace {

TEST(GenreListing, ListsSongsVideosAndMixesSortedWithTheirPrefixes) {
    TestEngine t;
    const QString folder = makeFolder(t.musicRoot() + QStringLiteral("/Rock")) + u'/';
    // The .inf file, the hidden song and the folder named like a song must all stay out. Sorting
    // goes by the finished label, so the bracketed prefixes come before plain names.
    makeFiles(folder, {"b.mp3", "A.mpg", "c.PLA", "d.wav", "setup.inf", ".hidden.mp3", "E.MPG"});
    makeFolder(folder + QStringLiteral("Sub.mp3"));
    EXPECT_EQ(listGenreSongs(t.dj(), folder),
              (QStringList{"(mix) - c", "(video) - A", "(video) - E", "b", "d"}));
    EXPECT_TRUE(listGenreSongs(t.dj(), t.musicRoot() + QStringLiteral("/Gone/")).isEmpty());
}

TEST(GenreListing, TheExplicitFilterLeavesOutMarkedSongs) {
    TestEngine t;
    const QString folder = makeFolder(t.musicRoot() + QStringLiteral("/Rap")) + u'/';
    makeFiles(folder, {"Clean.mp3", "Dirty.mp3"});
    // The mark is stored under the song's full path, which works because folder already ends in a
    // slash.
    t.store().WriteSetting(QStringLiteral("SongInfo\\") + folder + QStringLiteral("Dirty.mp3"),
                           QStringLiteral("Explicit"), QStringLiteral("Yes"));
    t.sv().blnFilterExplicit = true;
    EXPECT_EQ(listGenreSongs(t.dj(), folder), QStringList{"Clean"});
    t.sv().blnFilterExplicit = false;
    EXPECT_EQ(listGenreSongs(t.dj(), folder), (QStringList{"Clean", "Dirty"}));
}

}  // namespace
