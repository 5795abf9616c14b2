/*
 * Follows GetTrack as it hands over from one track to the next. A call starts the prepared track,
 * or the head of the queue on the first call, takes it out of the queue, fills in the current
 * track's details and prepares the new head as its successor. When the queue runs short it asks
 * the song choice for more, so scripted draws decide those songs. The prepared track stays in the
 * queue until its own turn comes.
 */
#include "selection/next_track.h"

#include "core/convert.h"
#include "library/track_identity.h"
#include "selection_fixture.h"

namespace {

using NextTrackTest = SelectionTest;

TEST_F(NextTrackTest, TheFirstCallOnAnEmptyQueueChoosesTwiceAndKeepsTheSuccessorQueued) {
    const QString pop = addGenre(QStringLiteral("Pop"), {"one.mp3", "two.mp3"});
    // Two choices of three draws each: genre, file and acceptance, first for the song to start and
    // then for its successor.
    random().script({0.0, drawFor(pop, "one.mp3"), 0.999, 0.0, drawFor(pop, "two.mp3"), 0.999});
    EXPECT_EQ(dj().procedures.GetTrack(QString()), pop + "/one.mp3");
    EXPECT_EQ(random().randomizeCalls(), 1);
    EXPECT_EQ(sv().strCurrentTrackPath, pop + "/one.mp3");
    EXPECT_EQ(sv().strCurrentGenre, "Pop");
    EXPECT_EQ(sv().strNextTrackPath, pop + "/two.mp3");
    EXPECT_EQ(queuedNames(), QStringList{"two"});
    expectBoxInStep();
}

TEST_F(NextTrackTest, TheFirstCallWithQueuedSongsStartsTheFirstAndPreparesTheSecond) {
    // The stored level is empty, so the default of -200 applies. The start mark is not stored and
    // becomes 0, while the stored end mark is taken over as it is.
    t.store().WriteSetting(songInfoSection("/m/Nova - Blue Sky.mp3"), "Volume", "");
    t.store().WriteSetting(songInfoSection("/m/Nova - Blue Sky.mp3"), "SongEnd", "181.5");
    queue({"/m/Nova - Blue Sky.mp3", "/m/B.mp3", "/m/C.mp3"});
    EXPECT_EQ(GetTrack(dj(), QString()), "/m/Nova - Blue Sky.mp3");
    EXPECT_EQ(sv().strCurrentArtist, "Nova");
    EXPECT_EQ(sv().strSongTitle, "Blue Sky");
    EXPECT_EQ(sv().strSongStart, "0");
    EXPECT_EQ(sv().strSongEnd, "181.5");
    EXPECT_EQ(sv().strTrackVolume, "-200");
    EXPECT_EQ(sv().strCurrentExplicit, "No");
    EXPECT_EQ(sv().strCurrentGenre, "m");
    EXPECT_EQ(sv().strCurrentBPM, "NULL");
    EXPECT_EQ(sv().strNextTrackPath, "/m/B.mp3");
    EXPECT_EQ(queuedNames(), (QStringList{"B", "C"}));

    EXPECT_EQ(GetTrack(dj(), QString()), "/m/B.mp3");
    EXPECT_EQ(sv().strNextTrackPath, "/m/C.mp3");
    EXPECT_EQ(queuedNames(), QStringList{"C"});
    expectBoxInStep();
}

// The tempo now heard is the old tempo times its ratio: 120 at 1.05 is 126, close enough to 130,
// and the new ratio is 120 / 130. From 120 to 126 the gap is 6 and the ratio goes back to 1.
// Fractions are cut off first, so 120.9 and 124.7 count as 120 and 124, and 0.5 counts as 0, which
// gives 1 instead of a division by zero.
TEST_F(NextTrackTest, CloseTemposPlayAtTheBaseTempoOfTheTrackBefore) {
    const struct {
        QString oldTempo, ratio, newTempo;
        double expectedRatio;
    } cases[] = {
        {"120", "1", "124", 120.0 / 124},
        {"120", "1", "126", 1},
        {"120", "1.05", "130", 120.0 / 130},
        {"120.9", "1", "124.7", 120.0 / 124},
        {"120", "1", "NULL", 1},
        {"NULL", "1", "120", 1},
        {"3", "1", "0.5", 1},
        {"0.5", "1", "3", 1},
    };
    for (const auto& c : cases) {
        sv().arrPlaylist.clear();
        t.lstPlayList.Clear();
        queue({"/m/next.mp3", "/m/after.mp3"});
        // A current and a next track set by hand put the call in the middle of playback, where it
        // starts the prepared track.
        sv().strCurrentTrackPath = QStringLiteral("/m/playing.mp3");
        sv().strCurrentBPM = c.oldTempo;
        sv().strTempoRatio = c.ratio;
        sv().strNextTrackPath = QStringLiteral("/m/next.mp3");
        sv().strNextBPM = c.newTempo;
        EXPECT_EQ(GetTrack(dj(), QString()), "/m/next.mp3");
        EXPECT_DOUBLE_EQ(toNumber(sv().strTempoRatio), c.expectedRatio)
            << c.oldTempo.toStdString() << " to " << c.newTempo.toStdString();
        EXPECT_EQ(sv().strCurrentBPM, c.newTempo);
    }
}

TEST_F(NextTrackTest, AHeadWithATooShortNameShowsTheMessageAndKeepsTheQueue) {
    queue({"/m/x", "/m/B.mp3"});
    EXPECT_EQ(GetTrack(dj(), QString()), QString());
    EXPECT_TRUE(musicLocationsShown());
    EXPECT_EQ(playStops, 1);
    EXPECT_EQ(sv().intPlaylistCount(), 2);
}

TEST_F(NextTrackTest, AChoiceThatGivesUpStillStartsTheTrackThatWasPrepared) {
    // The mix folder as the only genre row makes the choice give up once A has left the queue
    // empty.
    sv().varGenreFolders = {{t.appPath() + "/Mixes", "Mixes"}};
    queue({"/m/A.mp3"});
    sv().strCurrentTrackPath = QStringLiteral("/m/playing.mp3");
    sv().strNextTrackPath = QStringLiteral("/m/A.mp3");
    EXPECT_EQ(GetTrack(dj(), QString()), "/m/A.mp3");
    EXPECT_TRUE(musicLocationsShown());
    EXPECT_EQ(playStops, 1);
    EXPECT_EQ(sv().intPlaylistCount(), 0);
    expectBoxInStep();
}

}  // namespace
