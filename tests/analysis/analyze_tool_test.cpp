/*
 * Runs the analysis tool as a child process on a small generated music folder and checks its exit
 * code, its printed lines and the values it leaves in the store. The tests and the tool meet only
 * in the store file, so the values are read after run() has returned; one test keeps the store
 * open on purpose to see the tool refuse. The last test needs no tool: it drives an AnalysisQueue
 * directly and checks delivery, duplicates and stopping.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include "analysis/analysis_queue.h"
#include "core/settings_keys.h"
#include "library/track_identity.h"
#include "settings/settings_store.h"
#include "support/test_audio.h"
#include "support/wait.h"

namespace {

class AnalyzeToolTest : public ::testing::Test {
protected:
    // Two songs with a beat, a silent one and an unreadable one. The second of silence before the
    // beats in a.wav is why its song start and first beat are both expected at 1.
    void SetUp() override {
        ASSERT_TRUE(QDir().mkpath(music(QStringLiteral("Dance"))));
        TestSound().silence(1).beats(120, 8, true).writeWav(music(QStringLiteral("Dance/a.wav")));
        TestSound().beats(128, 8, true).writeWav(music(QStringLiteral("Dance/b.wav")));
        TestSound().silence(10).writeWav(music(QStringLiteral("quiet.wav")));
        QFile broken(music(QStringLiteral("broken.mp3")));
        ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
        broken.write(QByteArray(4096, 'x'));
    }

    QString music(const QString& name) const {
        return m_dir.filePath(QStringLiteral("music/") + name);
    }
    QString storePath() const { return m_dir.filePath(QStringLiteral("store.sqlite3")); }

    struct Run {
        int exitCode;
        QString out;
        QString err;
    };
    // The extra arguments go before the music folder. A crash of the tool is reported as -1, so it
    // can't pass for one of the exit codes the tests expect.
    Run run(const QStringList& extra = {}) const {
        QProcess tool;
        tool.start(QStringLiteral(DJ_ANALYZE_TOOL),
                   QStringList{QStringLiteral("--store"), storePath(), QStringLiteral("--jobs"),
                               QStringLiteral("2")} +
                       extra + QStringList{m_dir.filePath(QStringLiteral("music"))});
        tool.waitForFinished(120000);
        return {tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1,
                QString::fromUtf8(tool.readAllStandardOutput()),
                QString::fromUtf8(tool.readAllStandardError())};
    }
    // Opens the store for a single value and closes it on return, so that the next run() finds it
    // free. A missing key reads as an empty string.
    QString info(const QString& song, const QString& key) const {
        SettingsStore store(storePath());
        return store.ReadSetting(songInfoSection(song), key);
    }

    QTemporaryDir m_dir;
};

TEST_F(AnalyzeToolTest, AnalysesTheFoldersWritesTheStoreAndSumsUp) {
    const Run first = run();
    EXPECT_EQ(first.exitCode, 1) << first.err.toStdString();  // one song could not be read
    // Not a terminal: one plain line per song, then the summary.
    EXPECT_EQ(first.out.count(QLatin1Char('\n')), 5) << first.out.toStdString();
    EXPECT_FALSE(first.out.contains(QLatin1Char('\r')));
    EXPECT_TRUE(first.out.contains(
        QLatin1String("broken.mp3: not analysed: not an audio file the program can read")))
        << first.out.toStdString();
    // The unreadable song counts among the four: 2 with a tempo, 1 silent and 1 not readable.
    EXPECT_TRUE(first.out.contains(QLatin1String("Analysed 4 in 0:0"))) << first.out.toStdString();
    EXPECT_TRUE(first.out.contains(QLatin1String(
        "2 with a tempo, 0 without a steady beat, 0 too short, 1 silent, 1 not readable; "
        "0 done before.")));

    EXPECT_NEAR(info(music(QStringLiteral("Dance/a.wav")), kBPMKey).toDouble(), 120, 1);
    EXPECT_NEAR(info(music(QStringLiteral("Dance/a.wav")), kSongStartKey).toDouble(), 1, 0.05);
    EXPECT_NEAR(info(music(QStringLiteral("Dance/a.wav")), kFirstBeatKey).toDouble(), 1, 0.01);
    EXPECT_TRUE(first.out.contains(QLatin1String(" s, outro from "))) << "the grid is printed";
    EXPECT_NEAR(info(music(QStringLiteral("Dance/b.wav")), kBPMKey).toDouble(), 128, 1);
    // The silent song gets no level, and the unreadable one isn't even marked as analysed. That
    // missing mark is why the second run tries it again and counts the other three as done.
    EXPECT_EQ(info(music(QStringLiteral("quiet.wav")), kVolumeKey), QString());
    EXPECT_EQ(info(music(QStringLiteral("broken.mp3")), kAnalyzedKey), QString());

    // Again: only the song that could not be read is tried again.
    const Run second = run();
    EXPECT_TRUE(second.out.contains(QLatin1String("Analysed 1 in")));
    EXPECT_TRUE(second.out.contains(QLatin1String("3 done before.")));
}

TEST_F(AnalyzeToolTest, SaysSoWhenTheProgramHoldsTheStore) {
    // Lives until the end of the test, so the store stays open during the tool's whole run.
    SettingsStore held(storePath());
    // The local variable hides the method of the same name, hence the this->.
    const Run run = this->run();
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_TRUE(run.err.contains(QLatin1String("DJ Grooza is running"))) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QLatin1String("Close DJ Grooza")));
}

TEST(AnalysisQueue, DeliversEachSongOnTheOwnersThreadAndNothingAfterStop) {
    QTemporaryDir dir;
    QStringList songs;
    for (int i = 0; i < 4; ++i) {
        songs.append(dir.filePath(QStringLiteral("song%1.wav").arg(i)));
        TestSound().beats(100 + 10 * i, 4, true).writeWav(songs.last());
    }
    AnalysisQueue queue;
    QStringList delivered;
    QObject::connect(&queue, &AnalysisQueue::analysed,
                     [&](const QString& path, const SongAnalysis&) {
                         // The slot is a plain lambda without a context object, so it runs on the
                         // thread that emits the signal; this checks that it is the queue's own.
                         EXPECT_EQ(QThread::currentThread(), queue.thread());
                         delivered.append(path);
                     });
    queue.add(songs, 2, AnalysisQueue::Priority::Background);
    queue.add(songs.mid(2), 2, AnalysisQueue::Priority::Background);  // already waiting
    // The second call names the last two songs again; counting them twice would give 6.
    EXPECT_EQ(queue.total(), 4);
    ASSERT_TRUE(waitUntil([&] { return !queue.busy(); }, 60000));
    // Songs may finish in any order. The names song0 to song3 were made in sorted order, so
    // sorting is enough for the comparison, and a song delivered twice would still show as an
    // extra entry.
    delivered.sort();
    EXPECT_EQ(delivered, songs);

    delivered.clear();
    queue.add(songs, 1, AnalysisQueue::Priority::Background);
    queue.stop();
    // Handles whatever was posted to this thread before the stop, so a late delivery would land in
    // the list before it is checked.
    QCoreApplication::processEvents();
    EXPECT_TRUE(delivered.isEmpty());
    EXPECT_FALSE(queue.busy());
}

}  // namespace
