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
// last back to an MP3: each opens on the deck with its duration known and takes over from the
// one before without a gap.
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
    };
    QList<Start> started;
    MediaPlayer* playing = dj.objCurrentPlayer;
    int gaps = 0;
    QEventLoop loop;
    QTimer timer;
    timer.setInterval(10);
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
        tick();
        if (dj.objCurrentPlayer != playing || started.isEmpty()) {
            playing = dj.objCurrentPlayer;
            started.append({playing->FileName(), playing->Duration()});
        } else if (playing->PlayState() != MediaPlayer::kPlaying) {
            ++gaps;
        }
        if (started.size() == expected.size()) loop.quit();
    });
    timer.start();
    QTimer::singleShot(120000, &loop, &QEventLoop::quit);
    loop.exec();
    timer.stop();

    QStringList seen;
    for (const Start& start : started) seen << start.file;
    ASSERT_EQ(started.size(), expected.size()) << seen.join(u'\n').toStdString();
    for (qsizetype i = 0; i < started.size(); ++i) {
        SCOPED_TRACE(expected[i].toStdString());
        EXPECT_EQ(started[i].file, expected[i]);
        EXPECT_NEAR(started[i].duration, 20, 0.2);
    }
    EXPECT_EQ(gaps, 0);
    EXPECT_EQ(sv.strSongTitle, QStringLiteral("last"));
    EXPECT_TRUE(errorLog().isEmpty()) << errorLog().join(u'\n').toStdString();
}

}  // namespace
