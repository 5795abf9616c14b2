#include <QProcess>

#include "analysis/song_analysis.h"
#include "analysis/song_info_writer.h"
#include "core/convert.h"
#include "core/settings_keys.h"
#include "library/track_identity.h"
#include "selection/choose_song.h"
#include "selection/next_track.h"
#include "selection/selection_fixture.h"
#include "support/test_audio.h"

namespace {

// A small library made of drum loops, analysed as the analyser does it, then played through the
// choice and the next-track preparation: the values it wrote are the ones they act on.
class AnalysedLibraryTest : public SelectionTest {
protected:
    QString song(const QString& folder, const QString& name, double bpm) {
        const QString wav = t.musicRoot() + QStringLiteral("/loop.wav");
        TestSound().beats(bpm, 8, true).writeWav(wav);
        const QString path = folder + u'/' + name;
        EXPECT_TRUE(encodeWithFfmpeg(wav, path));
        setDate(path, folderDate());
        writeAnalysis(t.store(), path, analyseSong(path), false);
        return path;
    }
};

TEST_F(AnalysedLibraryTest, TheChoiceGivesTheTempoBonusToCloseTemposOnly) {
    const QString folder = addGenre(QStringLiteral("Dance"), {});
    const QString next = song(folder, QStringLiteral("Next.mp3"), 124);
    const QString close = song(folder, QStringLiteral("Close.mp3"), 127);
    const QString far = song(folder, QStringLiteral("Far.mp3"), 140);
    setDate(folder, folderDate());
    sv().intMinimumPopularity = 50;
    sv().strNextTrackPath = next;
    // A draw of 91 turns down a song of popularity 100 unless the tempo bonus lifts it.
    for (const auto& [candidate, accepted] : {std::pair{close, true}, std::pair{far, false}}) {
        random().script({0.90});
        EXPECT_EQ(PlaySongMatrix(dj(), candidate), accepted) << candidate.toStdString();
    }
}

TEST_F(AnalysedLibraryTest, TheNextTrackPlaysAtTheTempoOfTheOneBefore) {
    const QString folder = addGenre(QStringLiteral("Dance"), {});
    const QString first = song(folder, QStringLiteral("First.mp3"), 120);
    const QString second = song(folder, QStringLiteral("Second.mp3"), 123);
    const QString third = song(folder, QStringLiteral("Third.mp3"), 140);
    queue({first, second, third});
    EXPECT_EQ(GetTrack(dj(), QString()), first);
    EXPECT_EQ(GetTrack(dj(), QString()), second);
    EXPECT_NEAR(toNumber(sv().strTempoRatio), 120.0 / 123, 0.01);
    EXPECT_EQ(GetTrack(dj(), QString()), third);
    EXPECT_EQ(sv().strTempoRatio, QLatin1String("1"));
    // The analysed level is what the deck starts the track at.
    EXPECT_EQ(sv().strTrackVolume, GetText(dj(), third, kVolumeKey));
    EXPECT_LT(toNumber(sv().strTrackVolume), 0);
}

}  // namespace
