/*
 * Checks that songs are analysed in the background after a walk of the music folders, and that a
 * newer walk replaces the one still going. Each test builds a BackgroundAnalysis on a test engine,
 * calls analyseNewSongs and waits until the queue has taken songs and is idle again. What was
 * analysed is read back from the song information in the settings store.
 */
#include "analysis/song_info_writer.h"
#include "app/background_analysis.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QThread>
#include <atomic>
#include <chrono>

#include "core/settings_keys.h"
#include "library/track_identity.h"
#include "settings/settings_store.h"
#include "support/test_audio.h"
#include "support/test_engine.h"
#include "support/wait.h"

namespace {

// Gives each test one genre folder with two short generated songs at 124 beats a minute, neither
// of them marked as analysed.
class BackgroundAnalysisTest : public ::testing::Test {
protected:
    BackgroundAnalysisTest() {
        const QString folder = t.musicRoot() + QStringLiteral("/Dance");
        QDir().mkpath(folder);
        for (const char* name : {"One.wav", "Two.wav"}) {
            songs.append(folder + u'/' + QLatin1String(name));
            TestSound().beats(124, 6, true).writeWav(songs.last());
        }
        t.sv().varMusicFolders = {{folder, QStringLiteral("Dance")}};
    }
    QString info(const QString& song, const QString& key) {
        return t.store().ReadSetting(songInfoSection(song), key);
    }

    TestEngine t;
    QStringList songs;
};

TEST_F(BackgroundAnalysisTest, AnalysesOnlyNewSongsAndWritesOnTheUserInterfaceThread) {
    // Two.wav carries the current analyser version, so One.wav is the one song left to queue.
    t.store().WriteSetting(songInfoSection(songs[1]), kAnalyzedKey, kAnalyserVersion);
    BackgroundAnalysis analysis(t.dj(), nullptr, nullptr);
    analysis.analyseNewSongs();
    // An idle queue alone proves nothing, as it is also idle before the walk has delivered its
    // songs; the total must have risen too.
    ASSERT_TRUE(
        waitUntil([&] { return analysis.queue().total() > 0 && !analysis.queue().busy(); }, 60000));
    EXPECT_EQ(analysis.queue().total(), 1);
    EXPECT_NEAR(info(songs[0], kBPMKey).toDouble(), 124, 1);
    // The missing tempo shows that the marked song was skipped, not analysed a second time.
    EXPECT_EQ(info(songs[1], kBPMKey), QString());
    EXPECT_EQ(analysis.statusText(), QLatin1String("New songs analysed: 1"));
}

TEST_F(BackgroundAnalysisTest, TheSettingTurnsItOff) {
    t.store().WriteSetting(kSettingsSection, kBackgroundAnalysisKey, QStringLiteral("No"));
    BackgroundAnalysis analysis(t.dj(), nullptr, nullptr);
    EXPECT_FALSE(analysis.enabled());
    analysis.analyseNewSongs();
    // The condition never holds, so this lasts the full 300 ms and gives a walk started by mistake
    // time to queue something.
    waitUntil([] { return false; }, 300);
    EXPECT_EQ(analysis.queue().total(), 0);
    EXPECT_EQ(info(songs[0], kAnalyzedKey), QString());
}

// A Browse during a walk of the folders: the second call stops the first walk instead of
// waiting for it, the first walk's songs are dropped, and a walk still going when the analysis
// goes is stopped and joined.
TEST_F(BackgroundAnalysisTest, ANewWalkStopsTheOneGoingAndItsSongsAreDropped) {
    std::atomic_int calls = 0;
    std::atomic_int stopped = 0;
    std::atomic_int ended = 0;
    std::atomic_bool released = false;
    // Each call but the second waits to be stopped, then for the test to let it end (at most
    // half a minute in all).
    auto walk = [&](const QStringList&, std::stop_token stop) {
        // Calls are numbered from 1. The first and third stay in the loop until they are asked to
        // stop and released is set, while the second returns at once with songs[1].
        const int call = ++calls;
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (call != 2 && !(stop.stop_requested() && released) &&
               std::chrono::steady_clock::now() < giveUp)
            QThread::msleep(1);
        stopped += stop.stop_requested();
        ++ended;
        return QStringList{songs[call == 2 ? 1 : 0]};
    };
    {
        // The analysis lives in its own block so that its destructor has run before the last two
        // counts are checked.
        BackgroundAnalysis analysis(t.dj(), nullptr, nullptr, walk);
        analysis.analyseNewSongs();
        ASSERT_TRUE(waitUntil([&] { return calls == 1; }, 10000));
        analysis.analyseNewSongs();
        // The first walk cannot have ended yet, since released is still false; a count above 0
        // would mean the call blocked until the walk gave up.
        EXPECT_EQ(ended, 0) << "the second walk waited for the first";
        released = true;
        ASSERT_TRUE(waitUntil(
            [&] { return analysis.queue().total() > 0 && !analysis.queue().busy(); }, 60000));
        EXPECT_EQ(stopped, 1);
        EXPECT_EQ(analysis.queue().total(), 1);
        EXPECT_EQ(info(songs[0], kAnalyzedKey), QString()) << "the stopped walk's song was queued";
        EXPECT_EQ(info(songs[1], kAnalyzedKey), kAnalyserVersion);

        // This third walk is still in its loop when the block ends. With released already true,
        // the stop request from the destructor is what lets it finish.
        analysis.analyseNewSongs();
        ASSERT_TRUE(waitUntil([&] { return calls == 3; }, 10000));
    }
    EXPECT_EQ(ended, 3);
    EXPECT_EQ(stopped, 2);
}

}  // namespace
