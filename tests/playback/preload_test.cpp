#include "core/failure.h"
#include "playback_fixture.h"

namespace {

// The idle deck player opens the next track ahead of its start, so that the fade point only
// starts it: a file system that is slow to answer never holds up a tick.
class NextTrackAhead : public PlaybackFixture {
protected:
    // Tracks a, b, c whose fade point comes `fadeSecond` seconds into each.
    void threeTracks(int fadeSecond = 20) {
        const QString songEnd = QString::number(fadeSecond + 20);
        for (const char* name : {"a.mp3", "b.mp3", "c.mp3"})
            track(QLatin1String(name), 100, songEnd);
    }
    QString path(const char* name) {
        return t.musicRoot() + QLatin1Char('/') + QLatin1String(name);
    }
    // Ticks while `title` plays; returns how many ran.
    int tickWhile(const char* title, int limit = 10000) {
        int n = 0;
        for (; n < limit && sv.strSongTitle == QLatin1String(title); ++n) tick();
        return n;
    }

    // A next track that cannot be opened fails at the fade as it always did, and the fade goes
    // on to the track after it; nothing is opened twice.
    // Returns the ticks that a played.
    int expectPassedOverAtTheFade(int preloadTicks, bool missing) {
        threeTracks(1);
        PlayTrack(dj);
        other().setPreloadTicks(preloadTicks);
        if (missing) QFile::remove(path("b.mp3"));
        const int ticks = tickWhile("a", 2000);
        EXPECT_EQ(sv.strSongTitle, QStringLiteral("c"));
        EXPECT_EQ(current().FileName(), path("c.mp3"));
        EXPECT_EQ(current().PlayState(), MediaPlayer::kPlaying);
        EXPECT_EQ(player(1).opened(), (QStringList{path("b.mp3"), path("c.mp3")}));
        EXPECT_TRUE(errorLog().isEmpty()) << "the retry started the following track";
        return ticks;
    }
};

TEST_F(NextTrackAhead, TheIdlePlayerOpensTheNextTrackAndItsStartOpensNothingAgain) {
    threeTracks();
    PlayTrack(dj);
    tick();
    EXPECT_EQ(player(1).opened(), QStringList{path("b.mp3")}) << "opened on the first tick";
    EXPECT_EQ(player(1).PlayState(), MediaPlayer::kStopped);
    EXPECT_EQ(player(1).Duration(), 100);

    tickWhile("a");
    EXPECT_EQ(sv.strSongTitle, QStringLiteral("b"));
    EXPECT_EQ(current().FileName(), path("b.mp3"));
    EXPECT_EQ(current().PlayState(), MediaPlayer::kPlaying);
    EXPECT_EQ(player(1).opened(), QStringList{path("b.mp3")});

    // Once a has faded out, its player is parked, silent, on the track after b.
    for (int n = 0; n < 1500 && other().PlayState() != MediaPlayer::kStopped; ++n) tick();
    EXPECT_EQ(player(2).opened(), (QStringList{path("a.mp3"), path("c.mp3")}));
    EXPECT_EQ(other().FileName(), path("c.mp3"));
    EXPECT_EQ(other().Volume(), -7000);
    tickWhile("b");
    EXPECT_EQ(sv.strSongTitle, QStringLiteral("c"));
    EXPECT_EQ(player(2).opened(), (QStringList{path("a.mp3"), path("c.mp3")}));
    EXPECT_TRUE(errorLog().isEmpty());
}

TEST_F(NextTrackAhead, ARequestThatChangesTheNextTrackIsOpenedInstead) {
    threeTracks();
    const QString requested = file(QStringLiteral("requested.mp3"), 100);
    PlayTrack(dj);
    tick();
    ASSERT_EQ(other().FileName(), path("b.mp3"));

    upcoming.front().path = requested;
    upcoming.front().title = QStringLiteral("requested");
    sv.strNextTrackPath = requested;
    tick();
    EXPECT_EQ(other().FileName(), requested);
    tickWhile("a");
    EXPECT_EQ(current().FileName(), requested);
    EXPECT_EQ(current().PlayState(), MediaPlayer::kPlaying);
    EXPECT_EQ(player(1).opened(), (QStringList{path("b.mp3"), requested}));
}

TEST_F(NextTrackAhead, TheFadeWaitsForANextTrackStillOpeningAndStartsItWhenItIsOpen) {
    threeTracks(1);
    PlayTrack(dj);
    player(1).setPreloadTicks(250);
    tick(200);
    EXPECT_EQ(sv.strSongTitle, QStringLiteral("a")) << "the fade point (1 s) has passed";
    EXPECT_EQ(upcoming.size(), 2u) << "the next track was not asked for yet";
    tickWhile("a", 100);
    EXPECT_EQ(sv.strSongTitle, QStringLiteral("b"));
    EXPECT_EQ(current().FileName(), path("b.mp3"));
    EXPECT_EQ(current().PlayState(), MediaPlayer::kPlaying);
    EXPECT_EQ(player(1).opened(), QStringList{path("b.mp3")});
    EXPECT_TRUE(errorLog().isEmpty());
}

TEST_F(NextTrackAhead, AMissingNextTrackIsPassedOverAtTheFade) {
    EXPECT_LT(expectPassedOverAtTheFade(0, true), 60) << "at the fade point";
}

TEST_F(NextTrackAhead, ANextTrackThatNeverOpensIsGivenUpAndPassedOver) {
    EXPECT_GE(expectPassedOverAtTheFade(1000000, false), 50 + FakePlayer::kPreloadGiveUpTicks)
        << "the fade point (a's position rounds to 1 s after 50 ticks), then the wait an open "
           "may take";
}

// A player is never heard at a level the show did not ask for: the incoming track starts at
// its fade-in level, also the very first one, whose player still has the start-up level.
TEST_F(NextTrackAhead, EveryTrackStartsAtItsFadeInLevel) {
    threeTracks();
    QList<int> startLevels;
    for (int number : {1, 2})
        QObject::connect(&player(number), &MediaPlayer::PlayStateChange,
                         [&, number](int, int state) {
                             if (state == MediaPlayer::kPlaying)
                                 startLevels << player(number).Volume();
                         });
    player(1).setVolume(sv.intDefaultVolume);
    player(2).setVolume(sv.intDefaultVolume);
    PlayTrack(dj);
    tickWhile("a");
    tickWhile("b");
    EXPECT_EQ(startLevels, (QList<int>{-2000, -2000, -2000}));
}

}  // namespace
