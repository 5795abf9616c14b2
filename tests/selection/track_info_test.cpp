/*
 * Checks how GetTrackInfo fills the strNext fields of the shared variables from a song's path and
 * its stored SongInfo rows. The first group of tests writes rows straight into a test engine's
 * store and compares the record afterwards. The second builds a small genre tree and passes an
 * empty path, so that the song comes from the automatic choice and is handed back through the path
 * argument.
 */
#include "selection/track_info.h"

#include "core/failure.h"
#include "library/track_identity.h"
#include "selection_fixture.h"

namespace {

class TrackInfoTest : public ::testing::Test {
protected:
    TrackInfoTest() { applyStartValues(m_t.dj()); }
    // Each song has its own section, named by the prefix and its full path, so a row stored for
    // one path is not found under another.
    void store(const QString& path, const char* key, const QString& value) {
        m_t.store().WriteSetting(QStringLiteral("SongInfo\\") + path, QLatin1String(key), value);
    }
    TestEngine m_t;
};

// With nothing stored, artist and title come from the two sides of " - " in the file name and the
// genre from the folder holding it.
TEST_F(TrackInfoTest, FillsTheNextTrackRecordWithDefaultsForMissingKeys) {
    QString path = QStringLiteral("/m/Rock/Nova - Blue Sky.mp3");
    GetTrackInfo(m_t.dj(), path);
    const sharedVariables& sv = m_t.sv();
    EXPECT_EQ(sv.strNextTrackPath, path);
    EXPECT_EQ(sv.strNextSongStart, QStringLiteral("0"));
    EXPECT_EQ(sv.strNextSongEnd, QString());
    EXPECT_EQ(sv.strNextArtist, QStringLiteral("Nova"));
    EXPECT_EQ(sv.strNextTitle, QStringLiteral("Blue Sky"));
    EXPECT_EQ(sv.strNextVolume, QStringLiteral("-200"));
    EXPECT_EQ(sv.strNextExplicit, QStringLiteral("No"));
    EXPECT_EQ(sv.strNextGenre, QStringLiteral("Rock"));
    EXPECT_EQ(sv.strNextBPM, QStringLiteral("NULL"));
}

TEST_F(TrackInfoTest, ReadsTheStoredInformationAndAppliesTheVolumeRule) {
    struct Case {
        const char* path;
        const char* stored;  // nullptr: no key
        const char* loaded;
    };
    // A stored "0" loads according to the extension: "-600" for .mp3, "0" for .mpg and "-200" for
    // the rest. The match is case-sensitive, so .MP3 counts among the rest. Other stored values
    // load unchanged, even an empty one; only a missing key gives the default "-200".
    for (const Case& c : {Case{"/m/R/a.mp3", "0", "-600"}, Case{"/m/R/a.mpg", "0", "0"},
                          Case{"/m/R/a.wav", "0", "-200"}, Case{"/m/R/a.MP3", "0", "-200"},
                          Case{"/m/R/b.mp3", "-450", "-450"}, Case{"/m/R/c.mp3", "", ""},
                          Case{"/m/R/d.mp3", nullptr, "-200"}}) {
        QString path = QLatin1String(c.path);
        if (c.stored) store(path, "Volume", QLatin1String(c.stored));
        GetTrackInfo(m_t.dj(), path);
        EXPECT_EQ(m_t.sv().strNextVolume, QLatin1String(c.loaded)) << c.path;
    }
    // The accent, space and apostrophe show that such a path still works as a section name.
    QString song = QStringLiteral("/m/R/é s'il.mp3");
    store(song, "SongStart", QStringLiteral("12.5"));
    store(song, "SongEnd", QStringLiteral("200"));
    store(song, "Explicit", QStringLiteral("Yes"));
    store(song, "BPM", QStringLiteral("128"));
    GetTrackInfo(m_t.dj(), song);
    EXPECT_EQ(m_t.sv().strNextSongStart, QStringLiteral("12.5"));
    EXPECT_EQ(m_t.sv().strNextSongEnd, QStringLiteral("200"));
    EXPECT_EQ(m_t.sv().strNextExplicit, QStringLiteral("Yes"));
    EXPECT_EQ(m_t.sv().strNextBPM, QStringLiteral("128"));
    EXPECT_EQ(GetText(m_t.dj(), song, QStringLiteral("SongEnd")), QStringLiteral("200"));
    EXPECT_EQ(GetText(m_t.dj(), song, QStringLiteral("TeasePoint")), QString());
}

TEST_F(TrackInfoTest, AShortFileNameGoesToTheCallerAndLeavesTheRecord) {
    // A name of three characters has no room for a dot and extension. The failure must come before
    // the record is touched, so the path field stays empty.
    QString path = QStringLiteral("/m/R/mp3");
    EXPECT_THROW(GetTrackInfo(m_t.dj(), path), Failure);
    EXPECT_TRUE(m_t.sv().strNextTrackPath.isEmpty());
}

class TrackInfoChoiceTest : public SelectionTest {};

TEST_F(TrackInfoChoiceTest, AnEmptyPathAsksTheAutomaticChoiceAndKeepsTheRecordWhenThereIsNone) {
    const QString chosen = addGenre(QStringLiteral("Jazz"), {QStringLiteral("Chosen.mp3")}) +
                           QStringLiteral("/Chosen.mp3");
    // One genre holding one song leaves a single outcome, whatever the two draws are.
    random().script({0.0, 0.999});
    QString path;
    GetTrackInfo(dj(), path);
    EXPECT_EQ(path, chosen);
    EXPECT_EQ(sv().strNextTrackPath, chosen);
    EXPECT_EQ(sv().strNextGenre, QStringLiteral("Jazz"));

    sv().varGenreFolders.clear();
    QString none;
    GetTrackInfo(dj(), none);
    EXPECT_EQ(none, QString());
    EXPECT_EQ(sv().strNextTrackPath, chosen);
    // The counter spans both calls, so 1 also shows that the successful choice above did not stop
    // playback.
    EXPECT_EQ(playStops, 1) << "no genre to choose from";
}

}  // namespace
