#include "hosts/mpv/mpv_player.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QList>
#include <QPair>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>
#include <QWidget>
#include <algorithm>
#include <memory>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "core/failure.h"
#include "hosts/mpv/mpv_volume.h"
#include "mpv_test_util.h"

namespace {

class MpvPlayerTest : public ::testing::Test {
protected:
    // Runs once before the first player of the suite exists, because the audio output is picked up
    // while a player is being constructed.
    static void SetUpTestSuite() { useSilentAudioUnlessSet(); }

    // The null parent gives a player without a window to draw in. A second name is needed only
    // where two players live at the same time.
    std::unique_ptr<MpvPlayer> makePlayer(const char* name = "ctlPlayer") {
        return std::make_unique<MpvPlayer>(nullptr, QString::fromUtf8(name));
    }
};

/// The least-squares slope of y over x.
double slope(const QList<double>& x, const QList<double>& y) {
    // Both lists must be equally long, as y is indexed by the size of x, and x needs at least two
    // different values or the divisor is zero. For x = 0, 1, 2 and y = 0, 2, 4 the sums are 3, 6,
    // 5 and 10, which gives (30 - 18) / (15 - 9) = 2.
    const double n = x.size();
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (qsizetype i = 0; i < x.size(); ++i) {
        sx += x[i];
        sy += y[i];
        sxx += x[i] * x[i];
        sxy += x[i] * y[i];
    }
    return (n * sxy - sx * sy) / (n * sxx - sx * sx);
}

// Global because a Qt message handler is a plain function pointer and cannot capture a list; a
// test clears it before installing the handler.
QStringList g_warnings;

// While installed it takes the place of the previous handler, so messages below or above warning
// level are dropped, not printed.
void recordWarning(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtWarningMsg) g_warnings.append(text);
}

/// Every state change a player reports, and whether it came on the user-interface thread.
struct StateLog {
    explicit StateLog(MpvPlayer& player) {
        QObject::connect(
            &player, &MediaPlayer::PlayStateChange, &player, [this](int oldState, int newState) {
                changes.append({oldState, newState});
                // Once false it stays false, so a single change on another thread is still visible
                // after many good ones.
                onUiThread = onUiThread &&
                             QThread::currentThread() == QCoreApplication::instance()->thread();
            });
    }
    QList<QPair<int, int>> changes;
    bool onUiThread = true;
};

TEST_F(MpvPlayerTest, OpensAFileAndKnowsItsDurationAndTagsAtOnce) {
    QTemporaryDir dir;
    // Blanks, both kinds of quotes and letters outside ASCII must reach mpv unaltered. The copy
    // comes from the untagged file, hence the same 3 seconds and no tags below.
    const QString oddPath = dir.filePath(QStringLiteral("It's a \"Grüße\" Ω song.mp3"));
    ASSERT_TRUE(QFile::copy(testMedia("untagged.mp3"), oddPath));
    struct Case {
        QString path;
        double duration;
        QString title, author;
    };
    const Case cases[] = {
        {testMedia("tagged.mp3"), 10.0, QStringLiteral("Sunny Tëst"),
         QStringLiteral("The Prüfers")},
        {testMedia("untagged.mp3"), 3.0, {}, {}},
        {testMedia("video.mpg"), 5.0, {}, {}},
        {oddPath, 3.0, {}, {}},
    };
    auto player = makePlayer();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        // One player opens all the cases in turn, so a title left over from the tagged file would
        // show up in the untagged ones. Nothing waits after this call: duration, tags and the
        // playing state must be there when it returns.
        player->setFileName(c.path);
        EXPECT_EQ(player->FileName(), c.path);
        EXPECT_EQ(player->PlayState(), MediaPlayer::kPlaying);
        EXPECT_NEAR(player->Duration(), c.duration, 0.1);
        EXPECT_LT(player->CurrentPosition(), 0.5);
        EXPECT_EQ(player->GetMediaInfoString(8), c.title);
        EXPECT_EQ(player->GetMediaInfoString(9), c.author);
    }
}

TEST_F(MpvPlayerTest, PositionRunsInRealTimeStandsStillWhilePausedAndSeeks) {
    auto player = makePlayer();
    player->setFileName(testMedia("tagged.mp3"));
    const double start = player->CurrentPosition();
    waitFor(600);
    EXPECT_NEAR(player->CurrentPosition() - start, 0.6, 0.15);

    player->Pause();
    // The reference is read a little after the pause, so that the moment of stopping does not
    // count as movement.
    waitFor(50);
    const double paused = player->CurrentPosition();
    waitFor(300);
    EXPECT_NEAR(player->CurrentPosition(), paused, 0.01);

    player->setCurrentPosition(6.0);
    // Exact equality straight after the call: the player reports the requested target at once,
    // without waiting for mpv to finish the seek.
    EXPECT_DOUBLE_EQ(player->CurrentPosition(), 6.0);
    player->Play();
    waitFor(400);
    EXPECT_NEAR(player->CurrentPosition(), 6.4, 0.15);
}

// mpv moves its position only when its sound output takes more, every 48 ms on the silent
// output: read in between, as the show's tick reads it, the position moves with the clock. (A
// stretched track's first readings run about 12 ms ahead of the later ones; the clock lets them
// go within half a second.)
TEST_F(MpvPlayerTest, ReadBetweenMpvsStepsThePositionMovesWithTheClock) {
    for (const double rate : {1.0, 1.042}) {
        SCOPED_TRACE(rate);
        auto player = makePlayer();
        player->setRate(rate);
        player->setFileName(testMedia("tagged.mp3"));
        waitFor(800);
        // Each reading less the time played since the first, in ms: the same throughout.
        std::vector<double> offsets;
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 1500) {
            waitFor(7);
            const double played = rate * double(clock.nsecsElapsed()) / 1e9;
            offsets.push_back((player->CurrentPosition() - played) * 1000);
        }
        std::sort(offsets.begin(), offsets.end());
        const auto at = [&](double share) { return offsets[size_t(share * (offsets.size() - 1))]; };
        EXPECT_LT(at(0.98) - at(0.02), 5.0);
    }
}

TEST_F(MpvPlayerTest, RateRunsFasterWithPitchCorrection) {
    auto normal = makePlayer("ctlPlayer");
    auto faster = makePlayer("ctlPlayer2");
    // Set before any file is open, so the rate has to survive the opening that follows.
    faster->setRate(1.05);
    normal->setFileName(testMedia("tagged.mp3"));
    faster->setFileName(testMedia("tagged.mp3"));
    // Slopes over many samples, so a late read or a busy machine does not tip the result.
    QList<double> times, normalPositions, fasterPositions;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 2000) {
        waitFor(40);
        times.append(clock.elapsed() / 1000.0);
        normalPositions.append(normal->CurrentPosition());
        fasterPositions.append(faster->CurrentPosition());
    }
    const double normalSlope = slope(times, normalPositions);
    EXPECT_NEAR(normalSlope, 1.0, 0.05);
    // Dividing by the other player's slope cancels an error in the clock common to both: slopes of
    // 1.01 and 1.0605 still give 1.05.
    EXPECT_NEAR(slope(times, fasterPositions) / normalSlope, 1.05, 0.02);
    EXPECT_DOUBLE_EQ(faster->Rate(), 1.05);
    EXPECT_DOUBLE_EQ(faster->mpvProperty("speed").toDouble(), 1.05);
    EXPECT_EQ(faster->mpvProperty("audio-pitch-correction"), QStringLiteral("yes"));
}

TEST_F(MpvPlayerTest, ReportsEveryStateChangeOnTheUiThread) {
    auto player = makePlayer();
    StateLog log(*player);
    const QString path = testMedia("untagged.mp3");

    player->setFileName(path);
    player->Pause();
    player->Pause();
    player->Play();
    // Stop rewinds to 0 but keeps the file and its duration, unlike an empty file name, which
    // leaves the position at -1.
    player->Stop();
    EXPECT_EQ(player->FileName(), path);
    EXPECT_EQ(player->CurrentPosition(), 0.0);
    EXPECT_NEAR(player->Duration(), 3.0, 0.1);
    player->Pause();
    EXPECT_EQ(player->PlayState(), MediaPlayer::kStopped);
    player->Play();
    using Changes = QList<QPair<int, int>>;
    // In these pairs 0 is stopped, 1 paused and 2 playing. The second Pause and the Pause after
    // Stop add no entry, since neither changes the state; seven calls after the opening or with it
    // therefore leave five changes.
    EXPECT_EQ(log.changes, (Changes{{0, 2}, {2, 1}, {1, 2}, {2, 0}, {0, 2}}));

    // Played to the end: stopped at the end, from mpv's own event.
    log.changes.clear();
    // Starts 0.3 seconds before the end, at about 2.7 of 3.0, so the end comes well within the
    // time limit.
    player->setCurrentPosition(player->Duration() - 0.3);
    ASSERT_TRUE(waitUntil([&] { return player->PlayState() == MediaPlayer::kStopped; }, 3000));
    EXPECT_EQ(log.changes, (Changes{{2, 0}}));
    EXPECT_TRUE(log.onUiThread);
    // Running out leaves the position at the end, whereas Stop puts it at 0.
    EXPECT_EQ(player->CurrentPosition(), player->Duration());

    // Play after the end starts again from the beginning.
    player->Play();
    EXPECT_EQ(player->PlayState(), MediaPlayer::kPlaying);
    waitFor(300);
    EXPECT_GT(player->CurrentPosition(), 0.1);
    // The upper bound tells a restart from a resume, which would still read close to 3 seconds.
    EXPECT_LT(player->CurrentPosition(), 1.0);
}

TEST_F(MpvPlayerTest, VolumeAndMuteReachMpv) {
    auto player = makePlayer();
    player->setFileName(testMedia("untagged.mp3"));
    // Volumes are hundredths of a decibel, with 0 the loudest; 500 is therefore kept as 0. mpv's
    // percentage is on a cubic scale, so the result is 100 * 10^(dB / 60): -2000 is -20 dB and
    // gives 46.42, -600 is -6 dB and gives 79.43.
    const struct {
        int written, kept;
        double mpvVolume;
    } cases[] = {
        {-600, -600, 79.43},  {-2000, -2000, 46.42}, {-7000, -7000, 6.81},
        {-7500, -7500, 5.62}, {0, 0, 100.0},         {500, 0, 100.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written);
        player->setVolume(c.written);
        EXPECT_EQ(player->Volume(), c.kept);
        EXPECT_NEAR(mpvVolumeFromCentibels(c.written), c.mpvVolume, 0.01);
        // Polled because the property may follow the call with a delay, while Volume() answers at
        // once.
        EXPECT_TRUE(waitUntil(
            [&] { return std::abs(player->mpvProperty("volume").toDouble() - c.mpvVolume) < 0.01; },
            1000));
    }
    player->setMute(true);
    EXPECT_TRUE(player->Mute());
    EXPECT_TRUE(
        waitUntil([&] { return player->mpvProperty("mute") == QLatin1String("yes"); }, 1000));
    player->setMute(false);
    EXPECT_TRUE(
        waitUntil([&] { return player->mpvProperty("mute") == QLatin1String("no"); }, 1000));
}

TEST_F(MpvPlayerTest, BadFilesFailWithAFailureOrPlayAndThePlayerGoesOn) {
    QTemporaryDir dir;
    struct Case {
        QString path;
        int failure;  // 0: opening may succeed or fail; -1: fails with any failure but 53.
    };
    const Case cases[] = {
        {dir.filePath(QStringLiteral("missing.mp3")), kFileNotFound},
        {testMedia("empty.mp3"), -1},
        {testMedia("random.mp3"), -1},
        {dir.path(), -1},
        {testMedia("truncated.mp3"), 0},
        {testMedia("novideo.mpg"), 0},
    };
    auto player = makePlayer();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        // A good file plays before each case, so the checks below also prove that a failed open
        // clears the old 3-second duration and the playing state.
        player->setFileName(testMedia("untagged.mp3"));
        int failure = 0;
        try {
            player->setFileName(c.path);
        } catch (const Failure& f) {
            failure = f.number();
        }
        // The name is kept even when the open fails.
        EXPECT_EQ(player->FileName(), c.path);
        if (c.failure > 0) {
            EXPECT_EQ(failure, c.failure);
        } else if (c.failure < 0) {
            EXPECT_NE(failure, 0);
            EXPECT_NE(failure, kFileNotFound);
        }
        if (failure != 0) {
            EXPECT_EQ(player->PlayState(), MediaPlayer::kStopped);
            // -1 marks that no file is open, as distinct from 0, the start of a stopped one.
            EXPECT_EQ(player->CurrentPosition(), -1.0);
            EXPECT_EQ(player->Duration(), 0.0);
        } else {
            EXPECT_EQ(player->PlayState(), MediaPlayer::kPlaying);
            EXPECT_GT(player->Duration(), 0.0);
        }
    }
    player->setFileName(testMedia("untagged.mp3"));
    EXPECT_EQ(player->PlayState(), MediaPlayer::kPlaying);
}

TEST_F(MpvPlayerTest, AFileThatHangsOnOpenFailsInBoundedTime) {
    // A named pipe without a writer blocks whoever opens it, like a hung network share.
    QTemporaryDir dir;
    const QByteArray pipe = QFile::encodeName(dir.filePath(QStringLiteral("hung.mp3")));
    ASSERT_EQ(mkfifo(pipe.constData(), 0600), 0);
    auto player = makePlayer();
    QElapsedTimer clock;
    clock.start();
    int failure = 0;
    try {
        player->setFileName(QFile::decodeName(pipe));
    } catch (const Failure& f) {
        failure = f.number();
    }
    EXPECT_EQ(failure, kDeviceUnavailable);
    // The open runs in the calling thread's time, so this bound is how long a dead share may hold
    // up the caller.
    EXPECT_LT(clock.elapsed(), 5000);
    EXPECT_EQ(player->PlayState(), MediaPlayer::kStopped);

    // Once the share answers again the player goes on.
    const int writer = ::open(pipe.constData(), O_WRONLY | O_NONBLOCK);
    // A non-blocking open for writing succeeds only if someone has the pipe open or is waiting to
    // read it, and then releases that reader; closing it again gives the reader an end of file.
    // With no reader left it returns -1, which is just as good here.
    if (writer >= 0) ::close(writer);
    player->setFileName(testMedia("untagged.mp3"));
    EXPECT_EQ(player->PlayState(), MediaPlayer::kPlaying);
}

TEST_F(MpvPlayerTest, AnEmptyFileNameStopsWithoutFailure) {
    auto player = makePlayer();
    player->setFileName(testMedia("untagged.mp3"));
    EXPECT_NO_THROW(player->setFileName(QString()));
    EXPECT_EQ(player->PlayState(), MediaPlayer::kStopped);
    EXPECT_EQ(player->FileName(), QString());
    EXPECT_EQ(player->CurrentPosition(), -1.0);
    // With no file there is nothing to start, so Play leaves the state alone.
    player->Play();
    EXPECT_EQ(player->PlayState(), MediaPlayer::kStopped);
}

TEST_F(MpvPlayerTest, TheAreaIsANativeChildInPixelsOfItsWindow) {
    QWidget window;
    window.resize(400, 300);
    // Declared after its parent, so it is destroyed first and takes itself off the window's list
    // of children.
    QWidget sibling(&window);
    auto player = std::make_unique<MpvPlayer>(&window, QStringLiteral("ctlPlayer"));
    ASSERT_NE(player->view(), nullptr);
    EXPECT_EQ(player->view()->parentWidget(), &window);
    EXPECT_FALSE(player->showsVideo());  // offscreen: sound only

    // Coordinates come in units of 15 to the pixel: 150 / 15 = 10, 300 / 15 = 20, 1500 / 15 = 100
    // and 750 / 15 = 50. Left and Height still answer in those units.
    player->Move(150, 300, 1500, 750);
    EXPECT_EQ(player->view()->geometry(), QRect(10, 20, 100, 50));
    EXPECT_EQ(player->Left(), 150);
    EXPECT_EQ(player->Height(), 750);
    player->setWidth(3000);
    EXPECT_EQ(player->view()->width(), 200);

    // A child counts as visible only when its window is shown, so this must come before the checks
    // on the view.
    window.show();
    player->setVisible(false);
    EXPECT_FALSE(player->Visible());
    EXPECT_FALSE(player->view()->isVisible());
    player->setVisible(true);
    EXPECT_TRUE(player->view()->isVisible());

    // Puts another child on top first, so ZOrder has something to change. Qt keeps children in
    // stacking order, with the topmost last.
    sibling.raise();
    player->ZOrder();
    EXPECT_EQ(window.children().last(), player->view());
    player->setFullScreen(true);
    EXPECT_TRUE(waitUntil([&] { return player->mpvProperty("keepaspect") == "no"; }, 1000));
    player->setFullScreen(false);
    EXPECT_TRUE(waitUntil([&] { return player->mpvProperty("keepaspect") == "yes"; }, 1000));
}

TEST_F(MpvPlayerTest, WithoutAChosenAudioOutputItStillPlays) {
    const QByteArray chosen = qgetenv("DJGROOZA_AO");
    qunsetenv("DJGROOZA_AO");
    auto player = makePlayer();
    // Restored as soon as the player is built, so later players get the chosen output again.
    qputenv("DJGROOZA_AO", chosen);
    player->setFileName(testMedia("untagged.mp3"));
    waitFor(500);
    EXPECT_GT(player->CurrentPosition(), 0.2);
    EXPECT_FALSE(player->mpvProperty("current-ao").isEmpty());
}

TEST_F(MpvPlayerTest, ASeekMpvDoesNotCarryOutLeavesThePositionToMpv) {
    // A pipe cannot be sought in: mpv takes the seek, never carries it out and plays on.
    QTemporaryDir dir;
    const QByteArray pipe = QFile::encodeName(dir.filePath(QStringLiteral("stream.mp3")));
    ASSERT_EQ(mkfifo(pipe.constData(), 0600), 0);
    QFile media(testMedia("tagged.mp3"));
    ASSERT_TRUE(media.open(QIODevice::ReadOnly));
    const QByteArray bytes = media.readAll();
    ASSERT_LT(bytes.size(), 60000) << "the whole file must fit into the pipe";
    // Held open for reading and writing, the pipe takes the file without waiting for mpv. Its
    // first two seconds come first: mpv opens the stream on them and takes them for its length
    // until the rest arrives.
    const int writer = ::open(pipe.constData(), O_RDWR);
    ASSERT_GE(writer, 0);
    const qsizetype head = 8000;
    ASSERT_EQ(::write(writer, bytes.constData(), head), head);
    std::thread rest([&] {
        QThread::msleep(700);
        EXPECT_EQ(::write(writer, bytes.constData() + head, bytes.size() - head),
                  bytes.size() - head);
        ::close(writer);
    });
    auto player = makePlayer();
    player->setFileName(QFile::decodeName(pipe));
    const double firstLength = player->Duration();
    waitFor(1500);
    rest.join();

    player->setCurrentPosition(0.5);
    EXPECT_TRUE(waitUntil([&] { return player->CurrentPosition() > 2.5; }, 3000))
        << "held at " << player->CurrentPosition() << ", first taken as " << firstLength
        << " s long";
    EXPECT_GT(player->Duration(), 2.5);
    EXPECT_EQ(player->PlayState(), MediaPlayer::kPlaying);
}

TEST_F(MpvPlayerTest, ARefusedOptionIsReportedOnceAndThePlayersGoOn) {
    // mpv refuses an audio output with a setting it does not have. A value of its own on each
    // run, as a refusal is reported once per process.
    static int run = 0;
    // The first run gives "null:refused1=1", a value this process has not reported before.
    const QByteArray refused = "null:refused" + QByteArray::number(++run) + "=1";
    const QByteArray chosen = qgetenv("DJGROOZA_AO");
    qputenv("DJGROOZA_AO", refused);
    g_warnings.clear();
    // Installed just around the two constructions, where the options are set, and taken out before
    // the checks so that their own output goes the usual way.
    const QtMessageHandler previous = qInstallMessageHandler(recordWarning);
    auto first = makePlayer("ctlPlayer");
    auto second = makePlayer("ctlPlayer2");
    qInstallMessageHandler(previous);
    qputenv("DJGROOZA_AO", chosen);

    const QStringList reports = g_warnings.filter(QStringLiteral("refused the option"));
    // Two players met the same refusal, yet one report is expected.
    ASSERT_EQ(reports.size(), 1) << g_warnings.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(reports[0].contains(QStringLiteral("ao=") + QString::fromLatin1(refused)))
        << reports[0].toStdString();
    EXPECT_TRUE(reports[0].contains(QStringLiteral("error setting option")))
        << reports[0].toStdString();
    for (MpvPlayer* player : {first.get(), second.get()}) {
        player->setFileName(testMedia("untagged.mp3"));
        EXPECT_TRUE(waitUntil([&] { return player->CurrentPosition() > 0.2; }, 5000));
    }
}

// The identity of an open descriptor, or nothing when it is closed.
std::optional<std::pair<dev_t, ino_t>> openFile(int fd) {
    // Device and inode name the file behind the descriptor. The number alone would not do, because
    // a closed one is soon given to the next file opened.
    struct stat info {};
    if (::fstat(fd, &info) != 0) return std::nullopt;
    return std::make_pair(info.st_dev, info.st_ino);
}

// Only on an X screen (the mpvhost.on_a_screen entry runs it on a virtual one): offscreen
// there is no picture to draw. A video output that mpv tried and gave up on once closed the
// standard input it never opened, and later the X connection of another player that reused
// the number, which brought the whole program down.
TEST(MpvPlayerOnScreen, DrawingAVideoLeavesTheProgramsOtherFilesOpen) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        GTEST_SKIP() << "needs an X screen";
    }
    // This test stands outside the fixture, so it has to choose the silent output itself, before
    // its first player.
    useSilentAudioUnlessSet();
    if (!openFile(STDIN_FILENO)) {
        // The lowest free number is handed out first, so with standard input closed this open must
        // return 0.
        ASSERT_EQ(::open("/dev/null", O_RDONLY), STDIN_FILENO);
    }
    const auto input = openFile(STDIN_FILENO);

    QWidget window;
    window.resize(400, 300);
    window.show();
    // The second round starts after the first player has been destroyed, so it also covers what
    // that teardown may have closed.
    for (int round = 0; round < 2; ++round) {
        auto player = std::make_unique<MpvPlayer>(&window, QStringLiteral("ctlPlayer"));
        ASSERT_TRUE(player->showsVideo());
        // 6000 / 15 = 400 and 4500 / 15 = 300 pixels, the whole window.
        player->Move(0, 0, 6000, 4500);
        player->setFileName(testMedia("video.mpg"));
        // A name here means mpv has settled on a video output, so any it gave up on have been
        // tried by the time the descriptor is compared.
        EXPECT_TRUE(waitUntil([&] { return !player->mpvProperty("current-vo").isEmpty(); }, 10000));
        EXPECT_TRUE(waitUntil([&] { return player->CurrentPosition() > 0.3; }, 10000));
        EXPECT_EQ(openFile(STDIN_FILENO), input) << "round " << round;
    }
    EXPECT_EQ(openFile(STDIN_FILENO), input) << "after the players ended";
}

}  // namespace
