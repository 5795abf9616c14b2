#include "analysis/song_info_writer.h"
#include "app/background_analysis.h"

#include <gtest/gtest.h>

#include <QDir>

#include "core/settings_keys.h"
#include "library/track_identity.h"
#include "settings/settings_store.h"
#include "support/test_audio.h"
#include "support/test_engine.h"
#include "support/wait.h"

namespace {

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
    t.store().WriteSetting(songInfoSection(songs[1]), kAnalyzedKey, kAnalyserVersion);
    BackgroundAnalysis analysis(t.dj(), nullptr, nullptr);
    analysis.analyseNewSongs();
    ASSERT_TRUE(
        waitUntil([&] { return analysis.queue().total() > 0 && !analysis.queue().busy(); }, 60000));
    EXPECT_EQ(analysis.queue().total(), 1);
    EXPECT_NEAR(info(songs[0], kBPMKey).toDouble(), 124, 1);
    EXPECT_EQ(info(songs[1], kBPMKey), QString());
    EXPECT_EQ(analysis.statusText(), QLatin1String("New songs analysed: 1"));
}

TEST_F(BackgroundAnalysisTest, TheSettingTurnsItOff) {
    t.store().WriteSetting(kSettingsSection, kBackgroundAnalysisKey, QStringLiteral("No"));
    BackgroundAnalysis analysis(t.dj(), nullptr, nullptr);
    EXPECT_FALSE(analysis.enabled());
    analysis.analyseNewSongs();
    waitUntil([] { return false; }, 300);
    EXPECT_EQ(analysis.queue().total(), 0);
    EXPECT_EQ(info(songs[0], kAnalyzedKey), QString());
}

}  // namespace
