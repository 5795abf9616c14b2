/*
 * Checks how a finished analysis becomes stored settings of a song. The first tests look at the
 * conversion to text alone, without a store; the fixture's tests write to a fresh store and read
 * back what was kept, replaced or removed. The last one makes reads of the store's file fail one
 * after another to show that a song's values arrive together or not at all.
 */
#include "analysis/song_info_writer.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "core/failure.h"
#include "core/settings_keys.h"
#include "library/track_identity.h"
#include "settings/settings_store.h"
#include "support/faulty_vfs.h"

namespace {

// No test creates this file; the path only names the song's section in the store.
const QString kSong = QStringLiteral("/music/House/Artist - Song.mp3");

// Leaves the beat positions and levels at their defaults, so a test that needs them sets them
// itself.
SongAnalysis measured(double tempo, double loudness, double firstAudible = 0) {
    SongAnalysis analysis;
    analysis.outcome = SongAnalysis::Outcome::Measured;
    analysis.seconds = 200;
    analysis.tempo = tempo;
    analysis.loudness = loudness;
    analysis.firstAudible = firstAudible;
    analysis.lastAudible = 199;
    return analysis;
}

class SongInfoWriterTest : public ::testing::Test {
protected:
    QString read(const QString& key) { return m_store.ReadSetting(songInfoSection(kSong), key); }
    void set(const QString& key, const QString& value) {
        m_store.WriteSetting(songInfoSection(kSong), key, value);
    }

    QTemporaryDir m_dir;
    SettingsStore m_store{m_dir.filePath(QStringLiteral("store.sqlite3"))};
};

TEST(SongInfoValues, SpellTheValuesAsTheDeckAndTheChoiceReadThem) {
    struct Case {
        double tempo, loudness, firstAudible;
        const char* bpm;
        const char* volume;
        const char* songStart;  // empty: not written
    };
    // The volume is the distance down to a target of -16 in hundredths of a decibel: -9.3 gives
    // -6.7 dB, so "-670", and 90 would give -10600 but stops at "-10000". A start of 0.5 s is not
    // worth a song start, while 0.51 s is.
    const Case cases[] = {
        {127.96, -9.3, 0.0, "128.0", "-670", ""},
        {0, -16.0, 0.5, "", "-1", ""},                // on target: "-1", never "0"
        {95.04, -22.5, 2.013, "95.0", "-1", "2.01"},  // quieter than the target: left alone
        {140, 90, 0.51, "140.0", "-10000", "0.51"},   // beyond the quietest a player takes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bpm);
        QHash<QString, QString> values;
        for (const auto& [key, value] :
             songInfoValues(measured(c.tempo, c.loudness, c.firstAudible)))
            values.insert(key, value);
        // A key that was not written reads as an empty string, which is how the table's empty
        // entries match.
        EXPECT_EQ(values.value(kBPMKey), QLatin1String(c.bpm));
        EXPECT_EQ(values.value(kVolumeKey), QLatin1String(c.volume));
        EXPECT_EQ(values.value(kSongStartKey), QLatin1String(c.songStart));
    }
    SongAnalysis levelled = measured(120, -16);
    levelled.levels = QStringLiteral("zzyf0");
    EXPECT_TRUE(songInfoValues(levelled).contains(qMakePair(kLevelsKey, levelled.levels)));
    EXPECT_FALSE(songInfoValues(measured(120, -16)).contains(qMakePair(kLevelsKey, QString())));
    SongAnalysis silent;
    silent.outcome = SongAnalysis::Outcome::Silent;
    EXPECT_TRUE(songInfoValues(silent).isEmpty());
}

TEST(SongInfoValues, FirstBeatOutroAndIntroComeOnlyWithASteadyBeat) {
    SongAnalysis gridded = measured(124, -12);
    gridded.firstBeat = 0.4816;
    gridded.outroStart = 170.12345;
    gridded.introEnd = 31.45;
    // Keeps all the positions and loses only the tempo, which shows that the tempo decides whether
    // they are written.
    SongAnalysis unsteady = gridded;
    unsteady.tempo = 0;
    SongAnalysis noOutro = gridded;
    // Without an outro and intro the first beat is still written, as each position is left out on
    // its own.
    noOutro.outroStart = noOutro.introEnd = -1;
    const struct {
        const SongAnalysis& analysis;
        const char* firstBeat;
        const char* outroStart;
        const char* introEnd;
    } cases[] = {{gridded, "0.482", "170.123", "31.450"},
                 {unsteady, "", "", ""},
                 {noOutro, "0.482", "", ""}};
    for (const auto& c : cases) {
        QHash<QString, QString> values;
        for (const auto& [key, value] : songInfoValues(c.analysis)) values.insert(key, value);
        EXPECT_EQ(values.value(kFirstBeatKey), QLatin1String(c.firstBeat));
        EXPECT_EQ(values.value(kOutroStartKey), QLatin1String(c.outroStart));
        EXPECT_EQ(values.value(kIntroEndKey), QLatin1String(c.introEnd));
    }
}

TEST_F(SongInfoWriterTest, WritesOnlyMissingKeysAndMarksTheSongDone) {
    set(kBPMKey, QStringLiteral("???"));
    EXPECT_TRUE(needsAnalysis(m_store, kSong, false));
    const QStringList written = writeAnalysis(m_store, kSong, measured(120, -10, 3), false);
    EXPECT_EQ(written, (QStringList{kVolumeKey, kSongStartKey, kAnalyzedKey}));
    EXPECT_EQ(read(kBPMKey), QLatin1String("???"));
    EXPECT_EQ(read(kVolumeKey), QLatin1String("-600"));
    EXPECT_EQ(read(kSongStartKey), QLatin1String("3"));
    EXPECT_EQ(read(kAnalyzedKey), kAnalyserVersion);
    EXPECT_FALSE(needsAnalysis(m_store, kSong, false));
    EXPECT_TRUE(needsAnalysis(m_store, kSong, true));
}

TEST_F(SongInfoWriterTest, ForceRedoesTheAnalysersValuesButNeverAPersons) {
    writeAnalysis(m_store, kSong, measured(120, -10, 3), false);
    set(kVolumeKey, QStringLiteral("-400"));  // a person turned the song up in the show
    // The stored -400 is no longer the -600 the analyser wrote, so even a forced run takes it for
    // a person's and keeps it.
    const QStringList written = writeAnalysis(m_store, kSong, measured(0, -12, 0), true);
    EXPECT_EQ(written, (QStringList{kAnalyzedKey}));
    EXPECT_EQ(read(kVolumeKey), QLatin1String("-400"));
    // No tempo and no leading silence this time: the analyser's old values go.
    EXPECT_EQ(read(kBPMKey), QString());
    EXPECT_EQ(read(kSongStartKey), QString());

    // The tempo was removed and not set by anyone since, so it may be written again; the volume
    // would be "-700" but stays the person's.
    writeAnalysis(m_store, kSong, measured(128, -9, 0), true);
    EXPECT_EQ(read(kBPMKey), QLatin1String("128.0"));
    EXPECT_EQ(read(kVolumeKey), QLatin1String("-400"));
}

TEST_F(SongInfoWriterTest, UnreadableOrStoppedWritesNothingSilentOnlyMarksDone) {
    SongAnalysis analysis;
    for (auto outcome : {SongAnalysis::Outcome::Unreadable, SongAnalysis::Outcome::Stopped}) {
        analysis.outcome = outcome;
        // Even a forced run leaves no mark, so the song still counts as not analysed and can be
        // tried again.
        EXPECT_TRUE(writeAnalysis(m_store, kSong, analysis, true).isEmpty());
    }
    EXPECT_TRUE(m_store.ListSettings(songInfoSection(kSong)).isEmpty());
    for (auto outcome : {SongAnalysis::Outcome::Silent, SongAnalysis::Outcome::TooShort}) {
        analysis.outcome = outcome;
        // The mark keeps such a song from being analysed again. The second pass finds it already
        // stored and still reports it as written.
        EXPECT_EQ(writeAnalysis(m_store, kSong, analysis, false), QStringList{kAnalyzedKey});
    }
    EXPECT_EQ(read(kVolumeKey), QString());
}

// A store of many songs reopened through a file system whose nth read fails, for every read
// the writing makes: a failure leaves none of the song's analysis, never values without their
// record (which a forced analysis would take for a person's).
TEST(SongInfoWriterFaults, AFailedWriteLeavesNothingOfTheSongBehind) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("store.sqlite3"));
    {
        SettingsStore store(path);
        SettingsStore::Batch batch(store);
        for (int i = 0; i < 3000; ++i)
            store.WriteSetting(songInfoSection(QStringLiteral("/music/F%1/a.mp3").arg(i)), kBPMKey,
                               QStringLiteral("120.0"));
    }
    int failures = 0;
    // Each round fails a later read than the one before, until a round finishes without reaching
    // its nth read.
    for (int nth = 1;; ++nth) {
        bool threw = false;
        {
            // Made before the store so that the store opens through it, and destroyed after the
            // store has closed.
            FaultyVfs vfs;
            SettingsStore store(path);
            // Set only once the store is open, so the count starts with the reads of the writing.
            vfs.failRead(nth);
            try {
                writeAnalysis(store, kSong, measured(120, -10, 3), false);
            } catch (const Failure&) {
                threw = true;
            }
            // The nth read never came, so every read the writing makes has had its turn.
            if (!vfs.failed()) break;
        }
        // Opened anew without the faulty file system, to see what really reached the file.
        SettingsStore store(path);
        const SettingList rows = store.ListSettings(songInfoSection(kSong));
        // Five rows are tempo, volume, song start, the done mark and the record of the analyser's
        // values. A failed read that did not throw must still leave all five.
        EXPECT_EQ(rows.size(), threw ? 0 : 5) << "read " << nth;
        failures += threw;
        // The next round has to start without the song, or its rows would hide a write that
        // failed.
        store.RemoveSection(songInfoSection(kSong));
    }
    // Without this the test would also pass if no failure ever reached the writer.
    EXPECT_GT(failures, 0);
}

}  // namespace
