/*
 * Runs the song analysis on sounds whose right answer is known because the tests generate them:
 * loops of a given tempo, tones of a given level and silences of a given length. The fixture
 * writes each sound into a temporary directory, some are compressed with ffmpeg, and the measured
 * values are compared with the numbers the sound was built from. Loudness is the exception, as its
 * reference is ffmpeg's own meter. Most tests assert the outcome first, since the values mean
 * nothing unless the song was measured.
 */
#include "analysis/song_analysis.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cmath>

#include "support/test_audio.h"

namespace {

class SongAnalysisTest : public ::testing::Test {
protected:
    QString path(const QString& name) const { return m_dir.filePath(name); }
    // Returns the full path so that a call can stand directly in an argument or a table. A second
    // sound under the same name replaces the first.
    QString write(const QString& name, const TestSound& sound) const {
        sound.writeWav(path(name));
        return path(name);
    }

    QTemporaryDir m_dir;
};

struct TempoCase {
    double bpm;
    bool drums;
    const char* file;  // wav, or a compressed copy made by ffmpeg
};

// One beat per minute of tolerance also rules out half and double tempo: for 174 a reading of 87
// or 348 fails.
TEST_F(SongAnalysisTest, Tempo_ClickAndDrumLoopsReadWithinOneBeatPerMinuteAndNoOctaveOff) {
    const TempoCase cases[] = {
        {90, false, "wav"},  {100, false, "wav"}, {120, false, "wav"}, {128, false, "wav"},
        {140, false, "wav"}, {174, false, "wav"}, {90, true, "mp3"},   {100, true, "wav"},
        {120, true, "wav"},  {128, true, "ogg"},  {140, true, "wav"},  {174, true, "mp3"},
    };
    for (const TempoCase& c : cases) {
        // Later cases reuse the same file names, so each loop has to be analysed before the next
        // one is written.
        const QString wav =
            write(QStringLiteral("loop.wav"), TestSound().beats(c.bpm, 12, c.drums));
        QString file = wav;
        if (QLatin1String(c.file) != QLatin1String("wav")) {
            file = path(QStringLiteral("loop.") + QLatin1String(c.file));
            ASSERT_TRUE(encodeWithFfmpeg(wav, file));
        }
        const SongAnalysis result = analyseSong(file);
        SCOPED_TRACE(testing::Message() << c.bpm << (c.drums ? " drums " : " clicks ") << c.file);
        ASSERT_EQ(result.outcome, SongAnalysis::Outcome::Measured) << result.problem.toStdString();
        EXPECT_NEAR(result.tempo, c.bpm, 1.0);
    }
}

// Loops with a known answer: a lead of silence, pickup beats before the first bar, twelve loud
// bars and a quiet outro phrase of four bars.
TEST_F(SongAnalysisTest, BeatGrid_FirstBeatDownbeatAndOutroStartOfGeneratedLoops) {
    const struct {
        double bpm;
        bool drums;
        double silence;
        int pickup;
    } cases[] = {
        {90, false, 0.0, 0}, {122, true, 0.35, 0}, {128, false, 0.1, 1},
        {140, true, 0.9, 0}, {174, false, 0.5, 3},
    };
    // Counted over all the loops and checked after them, because one wrong downbeat in the five is
    // tolerated while the beat positions must be right in each.
    int downbeatsRight = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bpm << (c.drums ? " drums" : " clicks"));
        TestSound sound;
        sound.silence(c.silence)
            .bars(c.bpm, 12, c.drums, 0.5f, c.pickup)
            .bars(c.bpm, 4, c.drums, 0.08f)
            .silence(1);
        const SongAnalysis result = analyseSong(write(QStringLiteral("grid.wav"), sound));
        ASSERT_EQ(result.outcome, SongAnalysis::Outcome::Measured);
        ASSERT_GE(result.firstBeat, 0);
        const double beat = 60 / c.bpm;
        // At 174 BPM a beat lasts 0.345 s, so half a second of silence and three pickup beats put
        // the first bar at about 1.534 s.
        const double downbeat = c.silence + c.pickup * beat;
        // The signed distance to the nearest beat, so a grid that starts whole beats late still
        // passes: at 128 BPM after 0.1 s of silence, a first beat at 0.56875 s is one beat on and
        // gives 0.
        const double off = std::remainder(result.firstBeat - c.silence, beat);
        EXPECT_NEAR(off, 0, 0.010) << "first beat " << result.firstBeat;
        if (result.downbeat && std::fabs(result.firstBeat - downbeat) < 0.010) ++downbeatsRight;
        // Twelve bars of four beats are 48 beats; at 90 BPM the outro starts 32 s after the
        // downbeat. One beat either way is accepted.
        EXPECT_NEAR(result.outroStart, downbeat + 48 * beat, beat);
        EXPECT_GT(result.introEnd, result.firstBeat);
        EXPECT_NEAR(result.tempo, c.bpm, 0.05);
    }
    EXPECT_GE(downbeatsRight, 4);
}

TEST_F(SongAnalysisTest, Loudness_AgreesWithFfmpegsOwnMeter) {
    TestSound stereo;
    stereo.beats(124, 8, true, 0.8f);
    TestSound quiet;
    quiet.channels = 1;
    quiet.sampleRate = 48000;
    quiet.tone(5, 440, 0.05f).beats(100, 6, false, 0.1f);
    const QString files[] = {write(QStringLiteral("drums.wav"), stereo),
                             write(QStringLiteral("quiet.wav"), quiet),
                             path(QStringLiteral("drums.mp3"))};
    // The third entry is only a name until this makes the file, so it must come before the loop.
    ASSERT_TRUE(encodeWithFfmpeg(files[0], files[2]));
    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        const double reference = ffmpegLoudness(file);
        // Tells a meter that gave no reading apart from an analysis that disagrees with it.
        ASSERT_FALSE(std::isnan(reference));
        EXPECT_NEAR(analyseSong(file).loudness, reference, 0.3);
    }
}

TEST_F(SongAnalysisTest, AudibleSpan_FoundWithin50msAroundTheSilences) {
    TestSound sound;
    // Five bars at 120 BPM last 10 s, so the sound lies between 2 s and 12 s of a file of 13.5 s.
    sound.silence(2).beats(120, 5, true).silence(1.5);
    const SongAnalysis result = analyseSong(write(QStringLiteral("padded.wav"), sound));
    ASSERT_EQ(result.outcome, SongAnalysis::Outcome::Measured);
    EXPECT_NEAR(result.firstAudible, 2.0, 0.05);
    // The last hit rings out from 11.75 s until it falls 40 LU below the song's loudness.
    EXPECT_GT(result.lastAudible, 11.75);
    EXPECT_LT(result.lastAudible, 12.0 + 0.05);
    EXPECT_NEAR(result.seconds, 13.5, 0.01);
}

TEST_F(SongAnalysisTest, Levels_OneDigitATenthOfASecondInDbBelowTheLoudest) {
    TestSound sound;
    // Five seconds at ten digits a second give 50. A tenth of the amplitude is 20 dB less, and
    // counting 0 to 9 and then a to z, "z" is 35 and "f" is 15: one step for each decibel.
    sound.tone(2, 440, 0.5f).tone(2, 440, 0.05f).silence(1);
    const SongAnalysis result = analyseSong(write(QStringLiteral("steps.wav"), sound));
    ASSERT_EQ(result.outcome, SongAnalysis::Outcome::Measured);
    ASSERT_EQ(result.levels.size(), 50);
    // At the loudest "z", 20 dB down "f", silence "0"; the tenth where the level changes
    // holds some of both.
    EXPECT_EQ(result.levels.left(19), QString(19, QLatin1Char('z')));
    // Digits 21 to 38 are compared; 19, 20, 39 and 40 lie at the two changes of level and are left
    // out.
    EXPECT_EQ(result.levels.mid(21, 18), QString(18, QLatin1Char('f')));
    EXPECT_EQ(result.levels.right(9), QString(9, QLatin1Char('0')));
}

TEST_F(SongAnalysisTest, BadInput_GivesAClearOutcomeAndNoValues) {
    QFile text(path(QStringLiteral("notes.mp3")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("these are not the songs you are looking for\n");
    text.close();
    TestSound silent;
    silent.silence(30);
    TestSound toneOnly;
    toneOnly.tone(30, 440, 0.3f);

    struct Case {
        QString file;
        SongAnalysis::Outcome outcome;
    };
    // Building the table writes the two generated files; gone.mp3 is never created and stands for
    // a missing song.
    const Case cases[] = {
        {path(QStringLiteral("notes.mp3")), SongAnalysis::Outcome::Unreadable},
        {path(QStringLiteral("gone.mp3")), SongAnalysis::Outcome::Unreadable},
        {write(QStringLiteral("blip.wav"), TestSound().tone(0.5, 440, 0.5f)),
         SongAnalysis::Outcome::TooShort},
        {write(QStringLiteral("silent.wav"), silent), SongAnalysis::Outcome::Silent},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        const SongAnalysis result = analyseSong(c.file);
        EXPECT_EQ(result.outcome, c.outcome);
        EXPECT_EQ(result.tempo, 0);
        EXPECT_FALSE(describe(result).isEmpty());
    }
    // A steady tone has a loudness but no beat to count.
    const SongAnalysis tone = analyseSong(write(QStringLiteral("tone.wav"), toneOnly));
    EXPECT_EQ(tone.outcome, SongAnalysis::Outcome::Measured);
    EXPECT_EQ(tone.tempo, 0);
    // Negative means that there is no such position. Zero could not say that, as a song may have
    // its first beat at 0.
    EXPECT_LT(tone.firstBeat, 0);
    EXPECT_LT(tone.outroStart, 0);
}

TEST_F(SongAnalysisTest, VanishingFile_EndsUnreadable) {
    const QString file = write(QStringLiteral("leaving.wav"), TestSound().beats(120, 20, true));
    bool removed = false;
    // The callback runs during the analysis, so the file disappears only after work on it has
    // begun. Returning true lets the analysis go on, so its end comes from the lost file and not
    // from a stop.
    const SongAnalysis result = analyseSong(file, [&] {
        if (!removed) removed = QFile::remove(file);
        return true;
    });
    EXPECT_TRUE(removed);
    EXPECT_EQ(result.outcome, SongAnalysis::Outcome::Unreadable);
    EXPECT_FALSE(result.problem.isEmpty());
}

TEST_F(SongAnalysisTest, LongMix_OfToneAndSilenceHasALevelButNoTempo) {
    // Three hours at a low rate, made by ffmpeg straight into FLAC: half a minute of tone,
    // half a minute of silence, over and over.
    const QString mix = path(QStringLiteral("mix.flac"));
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 {QStringLiteral("-nostdin"), QStringLiteral("-v"), QStringLiteral("error"),
                  QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                  QStringLiteral("sine=frequency=440:sample_rate=8000:duration=10800"),
                  QStringLiteral("-af"),
                  QStringLiteral("volume='if(lt(mod(t,60),30),0.5,0)':eval=frame"), mix});
    // Five minutes at most for ffmpeg to make the mix.
    ASSERT_TRUE(ffmpeg.waitForFinished(300000));
    ASSERT_EQ(ffmpeg.exitCode(), 0) << ffmpeg.readAllStandardError().toStdString();
    const SongAnalysis result = analyseSong(mix);
    ASSERT_EQ(result.outcome, SongAnalysis::Outcome::Measured);
    EXPECT_NEAR(result.seconds, 10800, 1);
    EXPECT_EQ(result.tempo, 0);
    // The tone is switched per 1024-sample frame, so it stops up to one frame late.
    EXPECT_NEAR(result.lastAudible, 10800 - 30, 0.15);
    EXPECT_TRUE(result.levels.isEmpty()) << "a mix is too long for its levels to be kept";
}

}  // namespace
