#include "library/track_identity.h"

#include <gtest/gtest.h>

#include "core/failure.h"
#include "core/start_values.h"
#include "support/test_engine.h"

namespace {

TEST(TrackIdentity, ArtistAndTitleSplitAtTheFirstSeparator) {
    struct Case {
        const char* track;
        const char* artist;
        const char* title;
    };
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
    for (const char* path : {"/m/Rock/mp3", "/m/Rock/", "ab"}) {
        try {
            GetTrackName(QString(), QLatin1String(path));
            ADD_FAILURE() << path;
        } catch (const Failure& failure) {
            EXPECT_EQ(failure.number(), kInvalidArgument) << path;
        }
    }
}

class TrackInfoTest : public ::testing::Test {
protected:
    TrackInfoTest() { applyStartValues(m_t.dj()); }
    void store(const QString& path, const char* key, const QString& value) {
        m_t.store().WriteSetting(QStringLiteral("SongInfo\\") + path, QLatin1String(key), value);
    }
    TestEngine m_t;
};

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
    for (const Case& c : {Case{"/m/R/a.mp3", "0", "-600"}, Case{"/m/R/a.mpg", "0", "0"},
                          Case{"/m/R/a.wav", "0", "-200"}, Case{"/m/R/a.MP3", "0", "-200"},
                          Case{"/m/R/b.mp3", "-450", "-450"}, Case{"/m/R/c.mp3", "", ""},
                          Case{"/m/R/d.mp3", nullptr, "-200"}}) {
        QString path = QLatin1String(c.path);
        if (c.stored) store(path, "Volume", QLatin1String(c.stored));
        GetTrackInfo(m_t.dj(), path);
        EXPECT_EQ(m_t.sv().strNextVolume, QLatin1String(c.loaded)) << c.path;
    }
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

TEST_F(TrackInfoTest, AnEmptyPathAsksTheAutomaticChoiceAndKeepsTheRecordWhenThereIsNone) {
    QString path;
    m_t.sv().strNextTrackPath = QStringLiteral("/m/R/previous.mp3");
    m_t.dj().procedures.ChooseSong = [] { return QString(); };
    GetTrackInfo(m_t.dj(), path);
    EXPECT_EQ(m_t.sv().strNextTrackPath, QStringLiteral("/m/R/previous.mp3"));

    int asked = 0;
    m_t.dj().procedures.ChooseSong = [&asked] {
        ++asked;
        return QStringLiteral("/m/Jazz/Chosen.mp3");
    };
    GetTrackInfo(m_t.dj(), path);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(path, QStringLiteral("/m/Jazz/Chosen.mp3"));
    EXPECT_EQ(m_t.sv().strNextGenre, QStringLiteral("Jazz"));
}

TEST_F(TrackInfoTest, AShortFileNameGoesToTheCallerAndLeavesTheRecord) {
    QString path = QStringLiteral("/m/R/mp3");
    EXPECT_THROW(GetTrackInfo(m_t.dj(), path), Failure);
    EXPECT_TRUE(m_t.sv().strNextTrackPath.isEmpty());
}

}  // namespace
