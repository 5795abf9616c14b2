#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <memory>

#include "app/show_timer.h"
#include "app/startup.h"
#include "hosts/mpv/mpv_player.h"
#include "mpv_test_util.h"
#include "support/test_engine.h"

namespace {

// The test songs are sines at half scale: an RMS level of -9.03 dBFS at full volume.
const double kSongLevelDb = 20 * std::log10(0.5 / std::sqrt(2.0));

// What the audience hears when the show starts: the real start-up with a song named on the
// command line, through real players whose sound goes into one file each, the show timer
// ticking as usual.
TEST(ShowStartRecording, TheFirstSongIsNeverHeardAboveItsFadeInLevel) {
    QTemporaryDir out;
    const QByteArray previousOutput = qgetenv("DJGROOZA_AO");
    qputenv("DJGROOZA_AO", "pcm");
    auto t = std::make_unique<TestEngine>([&](const QString& name) {
        auto player = std::make_unique<MpvPlayer>(nullptr, name);
        EXPECT_TRUE(player->setMpvProperty("ao-pcm-file", out.filePath(name + ".wav")));
        return player;
    });
    qputenv("DJGROOZA_AO", previousOutput);
    Engine& dj = t->dj();

    const QString genre = t->musicRoot() + QStringLiteral("/Rock");
    QDir().mkpath(genre);
    const QString opener = genre + QStringLiteral("/Band - Opener.mp3");
    writeSineWav(opener, 5, 440, 0.5);
    writeSineWav(genre + QStringLiteral("/Band - Second.mp3"), 5, 660, 0.5);
    t->store().WriteSetting(QStringLiteral("Folders"), genre, QStringLiteral("Rock"));
    dj.commandLine = QLatin1Char('"') + opener + QLatin1Char('"');

    frmMainDJ_Load(dj);
    ASSERT_EQ(dj.sv.strCurrentTrackPath, opener);
    ASSERT_EQ(dj.objCurrentPlayer->PlayState(), MediaPlayer::kPlaying);
    const int fadeInLevel = dj.sv.intCurrentVolume;
    const QString recording = out.filePath(dj.objCurrentPlayer->objectName() + ".wav");
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { DJTimer_Timer(dj); });
    timer.start(10);
    waitFor(500);
    timer.stop();
    t.reset();

    const QList<double> levels = rmsLevelsDb(recording, 0.01, 0.3);
    ASSERT_EQ(levels.size(), 30) << "300 ms recorded";
    const double asked = kSongLevelDb + fadeInLevel / 100.0;
    for (qsizetype i = 0; i < levels.size(); ++i)
        EXPECT_LE(levels[i], asked + 1.0) << "at " << i * 10 << " ms";
    EXPECT_GT(*std::max_element(levels.begin(), levels.end()), asked - 3.0) << "it was heard";
}

}  // namespace
