/*
 * Records both volumes through one cross-fade and plays a long queue back to back. play() ticks
 * the deck, notes the moments when a flag, the title or a player changes, and stores the volumes
 * after each tick. The first test checks that list against worked-out ramps, then folds it with
 * segments() and compares events and lines with a stored text file. The second runs until mixing
 * ends and compares the tracks started and files opened with the queue.
 */
#include "core/convert.h"
#include "playback/fade.h"
#include "playback_fixture.h"

namespace {

// The volumes of every tick, and the moments of the show, for one track change.
struct Course {
    QList<QPair<int, int>> volumes;  // (current, other) after each tick
    QStringList events;
};

// Runs of ticks with the same change per tick, one line each; entry i is tick i + 1.
QStringList segments(const QList<QPair<int, int>>& volumes) {
    QStringList lines;
    // Neighbouring runs share their border entry, because start moves to the last entry of the run
    // just printed. Current volumes 0, 10, 20, 20, 20 give ticks 1-3 at 10 per tick, then ticks
    // 3-5 at 0.
    int start = 0;
    auto delta = [&](int i) {
        return qMakePair(volumes[i].first - volumes[i - 1].first,
                         volumes[i].second - volumes[i - 1].second);
    };
    for (int i = 1; i <= volumes.size(); ++i) {
        // The check i - 1 > start must come before delta(i - 1): at i = 1 it is false and keeps
        // volumes[-1] from being read.
        if (i < volumes.size() && i - 1 > start && delta(i) == delta(i - 1)) continue;
        if (i - 1 > start || i == volumes.size()) {
            const auto d = i - 1 > start ? delta(i - 1) : qMakePair(0, 0);
            lines << QStringLiteral("ticks %1-%2 current %3..%4 (%5/tick) other %6..%7 (%8/tick)")
                         .arg(start + 1)
                         .arg(i)
                         .arg(volumes[start].first)
                         .arg(volumes[i - 1].first)
                         .arg(d.first)
                         .arg(volumes[start].second)
                         .arg(volumes[i - 1].second)
                         .arg(d.second);
        }
        start = i - 1;
    }
    return lines;
}

class CrossFadeCourse : public PlaybackFixture {
protected:
    // Two tracks with song end 60: A from its start through its fade point, until the
    // outgoing player has been reset, with the events on A's own clock.
    Course play() {
        QFile(sv.strWordsPath + QStringLiteral("swish.wav")).open(QIODevice::WriteOnly);
        sv.arrTransitionClips = {{QStringLiteral("swish.wav"), {}}};
        sv.intTransitionCount = 1;
        track(QStringLiteral("a.mp3"), 100, QStringLiteral("60"));
        track(QStringLiteral("b.mp3"), 100, QStringLiteral("60"));
        track(QStringLiteral("c.mp3"), 100, QStringLiteral("60"));
        PlayTrack(dj);
        // Bound to the player itself, so it still means A's player after the swap, when current()
        // returns the other one.
        FakePlayer& a = current();
        Course course;
        bool grabbed = false, transition = false, clamped = false, reset = false;
        QString title = sv.strSongTitle;
        for (int n = 1; n <= 5200; ++n) {
            tick();
            const QString when =
                QStringLiteral(" at tick %1, A at %2 s").arg(n).arg(a.CurrentPosition(), 0, 'f', 2);
            // title still holds the value from the end of the previous tick, so the tick that
            // changes the track counts as A's here. The flags are compared with their previous
            // values in the same way.
            const bool onA = title == QStringLiteral("a");
            if (onA && sv.blnRecordGrabbed && !grabbed)
                course.events << QStringLiteral("grab record") + when;
            if (onA && sv.blnTransitionPlayed && !transition)
                course.events
                    << QStringLiteral("transition clip ") +
                           QFileInfo(t.player(QStringLiteral("ctlPlayer3")).FileName()).fileName() +
                           when;
            if (sv.strSongTitle != title)
                course.events << sv.strSongTitle + QStringLiteral(" starts") + when;
            if (!onA && sv.intOtherVolume == -7000 && !clamped) {
                clamped = true;
                course.events << QStringLiteral("outgoing clamped at -7000") + when;
            }
            // Looked for once the clamp has been seen, possibly on this same tick, so an earlier
            // stop is not taken for the reset.
            if (clamped && !reset && a.PlayState() == MediaPlayer::kStopped) {
                reset = true;
                course.events << QStringLiteral("outgoing parked on %1 at volume %2")
                                         .arg(QFileInfo(a.FileName()).fileName())
                                         .arg(a.Volume()) +
                                     when;
            }
            grabbed = sv.blnRecordGrabbed;
            transition = sv.blnTransitionPlayed;
            title = sv.strSongTitle;
            course.volumes << qMakePair(sv.intCurrentVolume, sv.intOtherVolume);
        }
        return course;
    }
};

TEST_F(CrossFadeCourse, VolumeScheduleAndMomentsOfOneTrack) {
    const Course course = play();
    const int target = -1400;
    // Index of the first entry of the new track, where the current volume drops to -1400 - 600 =
    // -2000. If there is none, -1 fails the assertion below before the list is indexed with it.
    const int swap = [&] {
        for (int i = 1; i < course.volumes.size(); ++i)
            if (course.volumes[i].first == target - 600 && course.volumes[i - 1].first != -2000)
                return i;
        return -1;
    }();
    ASSERT_GT(swap, 0);
    EXPECT_EQ(course.volumes[swap].second, target + 2) << "the outgoing track keeps its level";
    // For 60 ticks the new track climbs by 10, from -2000 to -1400, while the old one sinks by 2,
    // from -1398 to -1518.
    for (int k = 1; k <= 60; ++k) {
        EXPECT_EQ(course.volumes[swap + k].first, target - 600 + 10 * k);
        EXPECT_EQ(course.volumes[swap + k].second, target + 2 - 2 * k);
    }
    int k = 61;
    // From here the new track holds -1398 and the old one loses 6 per tick. At k = 973 it is at
    // -1518 - 6 * 913 = -6996; the next step would give -7002 and is held at -7000. That value
    // ends the loop, so play() has to record past it.
    for (; course.volumes[swap + k].second != -7000; ++k) {
        EXPECT_EQ(course.volumes[swap + k].first, target + 2);
        EXPECT_EQ(course.volumes[swap + k].second, target + 2 - 120 - 6 * (k - 60));
    }
    EXPECT_LT(target + 2 - 120 - 6 * (k - 60), -7000);
    EXPECT_TRUE(errorLog().isEmpty());

    const QString golden =
        QStringLiteral(DJ_TEST_DATA_DIR) + QStringLiteral("/golden/crossfade_course.txt");
    const QString actual =
        (course.events + segments(course.volumes)).join(QLatin1Char('\n')) + QLatin1Char('\n');
    QFile file(golden);
    // A golden file that cannot be opened reads as empty. As actual has at least its final
    // newline, the test then fails and writes the .actual file.
    const QString expected =
        file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    if (actual != expected) {
        QFile out(golden + QStringLiteral(".actual"));
        out.open(QIODevice::WriteOnly);
        out.write(actual.toUtf8());
    }
    EXPECT_EQ(actual, expected) << "differs from " << golden.toStdString() << "; see .actual";
}

// The whole show on the virtual clock: the track source is the one function below.
TEST_F(PlaybackFixture, TwoHundredTracksBackToBack) {
    QStringList expected;
    for (int n = 0; n < 200; ++n) {
        // Every third track, from the first on, has no stored song end, so its fade point has to
        // come from its length.
        const bool stored = n % 3 != 0;
        expected << track(QStringLiteral("track%1.mp3").arg(n), 33 + n % 5,
                          stored ? QStringLiteral("32") : QString())
                        .path;
    }
    QStringList started;
    PlayTrack(dj);
    started << sv.strCurrentTrackPath;
    int maxQueue = sv.intPlaylistCount();
    for (int n = 0; n < 200 * 1500 && sv.blnAutoMix; ++n) {
        tick();
        if (started.last() != sv.strCurrentTrackPath) {
            started << sv.strCurrentTrackPath;
            EXPECT_EQ(current().PlayState(), MediaPlayer::kPlaying) << n;
        }
        maxQueue = std::max(maxQueue, sv.intPlaylistCount());
    }
    EXPECT_EQ(started, expected);
    EXPECT_LE(maxQueue, 1);
    EXPECT_TRUE(errorLog().isEmpty()) << errorLog().join(QLatin1Char('\n')).toStdString();
    QStringList opened = player(1).opened() + player(2).opened();
    opened.removeAll(QString());
    EXPECT_EQ(opened.size(), 200)
        << "every track opened once: ahead of its start by the idle player, not again to start it";
}

}  // namespace
