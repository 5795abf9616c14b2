#include "show/stage_beat.h"

#include "library/track_identity.h"
#include "show_fixture.h"

namespace {

class StageBeatTest : public ShowFixture {
protected:
    // A song file of its own with its tempo and first beat as the analysis stores them.
    QString song(const QString& name, const QString& bpm, const QString& firstBeat = {}) {
        const QString path = t.musicRoot() + QLatin1Char('/') + name;
        QFile(path).open(QIODevice::WriteOnly);
        t.store().WriteSetting(songInfoSection(path), QStringLiteral("BPM"), bpm);
        if (!firstBeat.isEmpty())
            t.store().WriteSetting(songInfoSection(path), QStringLiteral("FirstBeat"), firstBeat);
        return path;
    }
    void start(FakePlayer& player, const QString& path) {
        player.setDurationFor(path, 600);
        player.setFileName(path);
    }
    void step(int ticks = 1) {
        for (int i = 0; i < ticks; ++i) {
            t.hosts().advance();
            beat.step(dj);
        }
    }
    QStringList sent() { return stage().writes(QStringLiteral("_level0.beatClock")); }
    FakePlayer& other() { return t.player(QStringLiteral("ctlPlayer2")); }

    StageBeat beat;
};

TEST_F(StageBeatTest, APlayingSongSendsItsTempoFirstBeatPositionAndRateOnce) {
    start(music(), song(QStringLiteral("a.mp3"), QStringLiteral("124.5"), QStringLiteral("0.312")));
    music().setRate(1.02);
    step();
    step(StageBeat::kResendTicks - 2);
    ASSERT_EQ(sent().size(), 1);
    EXPECT_EQ(sent().first(), QStringLiteral("124.500;0.312;0.010;1.0200"));
}

// A new song's measured levels reach the stage once, before its first clock; a song without
// them clears the last song's.
TEST_F(StageBeatTest, ANewSongsLevelsGoOnceBeforeItsClock) {
    const QString levelled = song(QStringLiteral("a.mp3"), QStringLiteral("120"));
    t.store().WriteSetting(songInfoSection(levelled), QStringLiteral("Levels"),
                           QStringLiteral("fzz"));
    start(music(), levelled);
    step(StageBeat::kResendTicks + 1);
    start(music(), song(QStringLiteral("b.mp3"), QStringLiteral("120")));
    step();
    EXPECT_EQ(stage().writes(QStringLiteral("_level0.levels")),
              (QStringList{QStringLiteral("10;fzz"), QString()}));
    const QStringList order = stage().log().filter(QStringLiteral("SetVariable _level0."));
    ASSERT_GE(order.size(), 2);
    EXPECT_EQ(order[0], QStringLiteral("SetVariable _level0.levels=10;fzz"));
    EXPECT_TRUE(order[1].startsWith(QLatin1String("SetVariable _level0.beatClock=120.000;")));
}

// A rate change, a pause and a new song are sent on the tick they happen; a playing song is
// sent again now and then so that the stage keeps to the player's own position.
TEST_F(StageBeatTest, ChangesAreSentAtOnceAndThePositionNowAndThen) {
    start(music(), song(QStringLiteral("a.mp3"), QStringLiteral("120")));
    step();
    music().setRate(1.05);
    step();
    // As the user pauses: the deck leaves the player paused.
    sv.strUserPaused = QStringLiteral("Yes");
    music().Pause();
    step();
    sv.strUserPaused = QStringLiteral("No");
    music().Play();
    step(StageBeat::kResendTicks + 1);
    start(music(), song(QStringLiteral("b.mp3"), QStringLiteral("???")));
    step();
    const QStringList got = sent();
    ASSERT_EQ(got.size(), 6);
    EXPECT_TRUE(got[1].endsWith(QLatin1String(";1.0500")));
    EXPECT_TRUE(got[2].endsWith(QLatin1String(";0.0000")));
    EXPECT_TRUE(got[3].endsWith(QLatin1String(";1.0500")));
    EXPECT_EQ(got[4].section(QLatin1Char(';'), 0, 0), QStringLiteral("120.000"));
    // A tempo the analysis could not find counts as none: the stage sways instead.
    EXPECT_TRUE(got[5].startsWith(QLatin1String("0.000;0.000;")));
}

// In the rooms the guests hear the music a buffer after the players write it: the stage is
// handed the song's position as heard, at once when the delay changes. A music video's
// pictures are held back by the players themselves, so its position goes as it is.
TEST_F(StageBeatTest, TheRoomsDelayIsTakenOffASongsPositionButNotAVideos) {
    const auto sentPosition = [this] { return sent().last().section(QLatin1Char(';'), 2, 2); };
    const auto position = [this](double minus) {
        return QString::number(music().CurrentPosition() - minus, 'f', 3);
    };
    start(music(), song(QStringLiteral("a.mp3"), QStringLiteral("120")));
    music().setRate(1.02);
    step(100);
    beat.setSoundDelay(0.5);
    step();
    EXPECT_EQ(sentPosition(), position(0.5 * 1.02));
    start(music(), song(QStringLiteral("clip.mpg"), QStringLiteral("120")));
    step(100);
    EXPECT_EQ(sentPosition(), QStringLiteral("0.010"));
    beat.setSoundDelay(0);
    step();
    EXPECT_EQ(sentPosition(), position(0));
    EXPECT_EQ(sent().size(), 4);
}

// During a cross-fade the stage follows whichever song is louder.
TEST_F(StageBeatTest, TheLouderPlayerOfACrossFadeLeads) {
    start(music(), song(QStringLiteral("old.mp3"), QStringLiteral("100")));
    start(other(), song(QStringLiteral("new.mp3"), QStringLiteral("128")));
    music().setVolume(-300);
    other().setVolume(-2000);
    step();
    other().setVolume(-200);
    step();
    const QStringList got = sent();
    ASSERT_EQ(got.size(), 2);
    EXPECT_TRUE(got[0].startsWith(QLatin1String("100.000;")));
    EXPECT_TRUE(got[1].startsWith(QLatin1String("128.000;")));
}

}  // namespace
