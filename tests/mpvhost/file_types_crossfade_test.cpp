#include <gtest/gtest.h>

#include <QEventLoop>
#include <QProcess>
#include <QTimer>

#include "../playback/playback_fixture.h"
#include "hosts/mpv/mpv_player.h"
#include "mpv_test_util.h"

namespace {

/// The deck on real mpv players, driven by the show timer every 10 ms of real time, over
/// files that ffmpeg makes for the test.
class MpvFileTypes : public PlaybackFixture {
protected:
    static void SetUpTestSuite() { useSilentAudioUnlessSet(); }
    MpvFileTypes()
        : PlaybackFixture([](const QString& name) -> std::unique_ptr<MediaPlayer> {
              return std::make_unique<MpvPlayer>(nullptr, name);
          }) {}

    /// A 20-second sine at `frequency` in the file `name`; `codec` ffmpeg's arguments for it.
    /// A name ending in .mkv gets a small test picture as well.
    QString generate(const QString& name, int frequency, const QStringList& codec) {
        const QString path = t.musicRoot() + u'/' + name;
        QStringList arguments{
            "-hide_banner",
            "-loglevel",
            "error",
            "-y",
            "-f",
            "lavfi",
            "-i",
            QStringLiteral("sine=frequency=%1:sample_rate=48000:duration=20").arg(frequency)};
        if (name.endsWith(QLatin1String(".mkv")))
            arguments << "-f"
                      << "lavfi"
                      << "-i"
                      << "testsrc=size=160x120:rate=10:duration=20"
                      << "-c:v"
                      << "mpeg4";
        arguments << codec << path;
        QProcess ffmpeg;
        ffmpeg.start(QStringLiteral("ffmpeg"), arguments);
        EXPECT_TRUE(ffmpeg.waitForFinished(60000)) << name.toStdString();
        EXPECT_EQ(ffmpeg.exitCode(), 0) << ffmpeg.readAllStandardError().toStdString();
        // Each track hands over at its third second, as a stored song end of 23 gives.
        upcoming.push_back({path, QFileInfo(name).completeBaseName()});
        upcoming.back().songEnd = QStringLiteral("23");
        return path;
    }
};

// An MP3 hands over to a FLAC, an Opus and an MKV (a video with a sound track) in turn, and the
// last back to an MP3: each opens with its duration known, takes over while the one before
// fades out, and plays on without a gap; the MKV counts as a video.
TEST_F(MpvFileTypes, FlacOpusAndMkvPlayAndCrossFadeLikeAnMp3) {
    const QStringList expected = {
        generate(QStringLiteral("first.mp3"), 440, {"-c:a", "libmp3lame", "-b:a", "128k"}),
        generate(QStringLiteral("Nova - Blue Sky.flac"), 550, {"-c:a", "flac"}),
        generate(QStringLiteral("Nova - Red Sea.opus"), 660, {"-c:a", "libopus", "-b:a", "64k"}),
        generate(QStringLiteral("Nova - Live.mkv"), 770, {"-c:a", "libopus", "-b:a", "64k"}),
        generate(QStringLiteral("last.mp3"), 880, {"-c:a", "libmp3lame", "-b:a", "128k"}),
    };
    PlayTrack(dj);
    ASSERT_TRUE(sv.blnAutoMix);

    struct Start {
        QString file;
        double duration;
        QString musicType;
    };
    QList<Start> started;
    MediaPlayer* playing = dj.objCurrentPlayer;
    int gaps = 0, fadesFinished = 0;
    bool fading = false;
    QEventLoop loop;
    QTimer timer;
    timer.setInterval(10);
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
        tick();
        if (dj.objCurrentPlayer->PlayState() != MediaPlayer::kPlaying) ++gaps;
        if (dj.objCurrentPlayer != playing || started.isEmpty()) {
            fading = !started.isEmpty();
            playing = dj.objCurrentPlayer;
            started.append({playing->FileName(), playing->Duration(), QString()});
        }
        // The player's state events reach the window a little after the swap.
        started.last().musicType = dj.MusicType[playing == dj.players.ctlPlayer ? 1 : 2];
        // Faded out, the player handed over from is retired with its file unloaded.
        if (fading && dj.objOtherPlayer->FileName().isEmpty()) {
            fading = false;
            ++fadesFinished;
        }
        if (started.size() == expected.size() && !fading) loop.quit();
    });
    timer.start();
    QTimer::singleShot(90000, &loop, &QEventLoop::quit);
    loop.exec();
    timer.stop();

    ASSERT_EQ(started.size(), expected.size());
    for (qsizetype i = 0; i < started.size(); ++i) {
        SCOPED_TRACE(expected[i].toStdString());
        EXPECT_EQ(started[i].file, expected[i]);
        EXPECT_NEAR(started[i].duration, 20, 0.2);
        EXPECT_EQ(started[i].musicType,
                  expected[i].endsWith(QLatin1String(".mkv")) ? "VIDEO" : "AUDIO");
    }
    EXPECT_EQ(fadesFinished, expected.size() - 1);
    EXPECT_EQ(gaps, 0);
    EXPECT_EQ(sv.strSongTitle, QStringLiteral("last"));
    EXPECT_TRUE(errorLog().isEmpty()) << errorLog().join(u'\n').toStdString();
}

}  // namespace
