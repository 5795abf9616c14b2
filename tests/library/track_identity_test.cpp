/*
 * Pins down how a song's artist, title, track name, folder and display name are derived from plain
 * strings, without touching the disk. Tables of inputs and expected results drive the first two
 * tests, and the last one checks the failure raised for a name too short to carry an extension.
 */
#include "library/track_identity.h"

#include <gtest/gtest.h>

#include "core/failure.h"

namespace {

TEST(TrackIdentity, ArtistAndTitleSplitAtTheFirstSeparator) {
    struct Case {
        const char* track;
        const char* artist;
        const char* title;
    };
    // The separator is a hyphen with a space on both sides, so AC-DC stays whole. Without one the
    // artist becomes "Unspecified"; one at the very start or end gives an empty artist or title.
    for (const Case& c :
         {Case{"Nova - Blue Sky - Live", "Nova", "Blue Sky - Live"},
          Case{"Interlude", "Unspecified", "Interlude"}, Case{" - Intro", "", "Intro"},
          Case{"Band - ", "Band", ""}, Case{"Sigur Rós - Hoppípolla", "Sigur Rós", "Hoppípolla"},
          Case{"AC-DC - T.N.T.", "AC-DC", "T.N.T."}}) {
        EXPECT_EQ(GetArtistName(QString::fromUtf8(c.track)), QString::fromUtf8(c.artist));
        EXPECT_EQ(GetTitle(QString::fromUtf8(c.track)), QString::fromUtf8(c.title));
    }
}

TEST(TrackIdentity, NamesPathsAndDisplayNamesComeFromThePath) {
    struct Case {
        const char* path;
        const char* track;
        const char* folder;
        const char* shown;
    };
    // The folder keeps its closing slash and is empty for a bare name. The prefix depends on the
    // exact case of the extension: Dance.mpg gets "(video) - ", LOUD.MPG gets none.
    for (const Case& c : {
             Case{"/m/Rock/Nova - Blue Sky.mp3", "Nova - Blue Sky", "/m/Rock/", "Nova - Blue Sky"},
             Case{"/m/Videos/Dance.mpg", "Dance", "/m/Videos/", "(video) - Dance"},
             Case{"/m/Videos/LOUD.MPG", "LOUD", "/m/Videos/", "LOUD"},
             Case{"/m/Mixes/Friday.pla", "Friday", "/m/Mixes/", "(mix) - Friday"},
             Case{"/m/a.mp3/a.mp3", "a", "/m/a.mp3/", "a"},
             Case{"/m/It's \"Here\".mp3", "It's \"Here\"", "/m/", "It's \"Here\""},
             Case{"Solo.mp3", "Solo", "", "Solo"},
             Case{"/m/x.mp3", "x", "/m/", "x"},
         }) {
        const QString path = QString::fromUtf8(c.path);
        EXPECT_EQ(GetTrackName(QString(), path), QString::fromUtf8(c.track)) << c.path;
        EXPECT_EQ(GetTrackPath(QString(), path), QString::fromUtf8(c.folder)) << c.path;
        EXPECT_EQ(displayName(path), QString::fromUtf8(c.shown)) << c.path;
    }
}

TEST(TrackIdentity, AFileNameShorterThanFourCharactersIsAnInvalidArgument) {
    // The file names are three, zero and two characters long, counted after the last slash and not
    // over the whole path.
    for (const char* path : {"/m/Rock/mp3", "/m/Rock/", "ab"}) {
        try {
            GetTrackName(QString(), QLatin1String(path));
            ADD_FAILURE() << path;
        } catch (const Failure& failure) {
            EXPECT_EQ(failure.number(), kInvalidArgument) << path;
        }
    }
}

}  // namespace
