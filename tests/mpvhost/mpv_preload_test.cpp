#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "core/failure.h"
#include "hosts/mpv/mpv_player.h"
#include "mpv_test_util.h"

namespace {

class MpvPreload : public ::testing::Test {
protected:
    static void SetUpTestSuite() { useSilentAudioUnlessSet(); }

    MpvPlayer player{nullptr, QStringLiteral("ctlPlayer")};
};

int failureOf(const std::function<void()>& step) {
    try {
        step();
    } catch (const Failure& failure) {
        return failure.number();
    }
    return 0;
}

TEST_F(MpvPreload, APreloadedFileWaitsSilentlyAndStartsWithoutBeingOpenedAgain) {
    QTemporaryDir dir;
    const QString song = dir.filePath(QStringLiteral("song.mp3"));
    ASSERT_TRUE(QFile::copy(testMedia("tagged.mp3"), song));
    player.setFileName(testMedia("untagged.mp3"));

    player.preload(song);
    EXPECT_EQ(player.FileName(), song);
    EXPECT_EQ(player.PlayState(), MediaPlayer::kStopped);
    ASSERT_TRUE(waitUntil([&] { return !player.preloading(); }, 3000));
    EXPECT_NEAR(player.Duration(), 10.0, 0.1);
    waitFor(300);
    EXPECT_LT(player.CurrentPosition(), 0.01) << "it waits paused at its start";
    EXPECT_EQ(player.PlayState(), MediaPlayer::kStopped);

    // Gone from the disk, so only the open file can play.
    ASSERT_TRUE(QFile::remove(song));
    EXPECT_EQ(failureOf([&] { player.setFileName(song); }), 0);
    EXPECT_EQ(player.PlayState(), MediaPlayer::kPlaying);
    EXPECT_NEAR(player.Duration(), 10.0, 0.1);
    EXPECT_EQ(player.GetMediaInfoString(8), QStringLiteral("Sunny Tëst"));
    waitFor(400);
    EXPECT_NEAR(player.CurrentPosition(), 0.4, 0.15);
}

// A preload stopped (rewound) while it waits: the rewind lands while it stands still, and once
// started it plays on from there.
TEST_F(MpvPreload, APreloadRewoundWhileItWaitsPlaysOnOnceStarted) {
    player.preload(testMedia("tagged.mp3"));
    ASSERT_TRUE(waitUntil([&] { return !player.preloading(); }, 3000));
    player.Stop();
    waitFor(300);
    EXPECT_LT(player.CurrentPosition(), 0.01);
    player.setFileName(testMedia("tagged.mp3"));
    EXPECT_EQ(player.PlayState(), MediaPlayer::kPlaying);
    EXPECT_TRUE(waitUntil([&] { return player.CurrentPosition() > 0.3; }, 2000))
        << "held at " << player.CurrentPosition();
}

TEST_F(MpvPreload, AnotherPathOrAnEmptyOneReplacesThePreload) {
    player.preload(testMedia("tagged.mp3"));
    player.setFileName(testMedia("untagged.mp3"));
    EXPECT_EQ(player.PlayState(), MediaPlayer::kPlaying);
    EXPECT_NEAR(player.Duration(), 3.0, 0.1);

    player.preload(testMedia("tagged.mp3"));
    player.preload(QString());
    EXPECT_FALSE(player.preloading());
    EXPECT_EQ(player.FileName(), QString());
    EXPECT_EQ(player.CurrentPosition(), -1.0);
    player.setFileName(testMedia("tagged.mp3"));
    EXPECT_NEAR(player.Duration(), 10.0, 0.1);
}

// A preload that fails reports it when the file is started, as an open of it would have.
TEST_F(MpvPreload, AFailedPreloadFailsAtItsStartLikeAnOpen) {
    QTemporaryDir dir;
    struct Case {
        QString path;
        int failure;
    };
    const Case cases[] = {
        {dir.filePath(QStringLiteral("missing.mp3")), kFileNotFound},
        {testMedia("random.mp3"), kPathFileAccessError},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        player.preload(c.path);
        ASSERT_TRUE(waitUntil([&] { return !player.preloading(); }, 3000));
        EXPECT_EQ(failureOf([&] { player.setFileName(c.path); }), c.failure);
        EXPECT_EQ(player.PlayState(), MediaPlayer::kStopped);
        EXPECT_EQ(player.Duration(), 0.0);
    }
    player.setFileName(testMedia("untagged.mp3"));
    EXPECT_EQ(player.PlayState(), MediaPlayer::kPlaying);
}

TEST_F(MpvPreload, APreloadThatHangsIsGivenUpAsTooSlow) {
    // A named pipe without a writer blocks whoever opens it, like a hung network share.
    QTemporaryDir dir;
    const QString pipe = dir.filePath(QStringLiteral("hung.mp3"));
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    player.preload(pipe);
    waitFor(500);
    EXPECT_TRUE(player.preloading());
    EXPECT_TRUE(waitUntil([&] { return !player.preloading(); }, 5000));
    EXPECT_EQ(failureOf([&] { player.setFileName(pipe); }), kDeviceUnavailable);
    EXPECT_EQ(player.PlayState(), MediaPlayer::kStopped);

    // Once the share answers again the player goes on.
    const int writer = ::open(QFile::encodeName(pipe).constData(), O_WRONLY | O_NONBLOCK);
    if (writer >= 0) ::close(writer);
    player.setFileName(testMedia("untagged.mp3"));
    EXPECT_EQ(player.PlayState(), MediaPlayer::kPlaying);
}

// The threads of this process that look at the files of failed preloads.
int fileLookups() {
    int count = 0;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks.filePath(task + QStringLiteral("/comm")));
        if (comm.open(QIODevice::ReadOnly) &&
            comm.readAll().trimmed() == MpvPlayer::kFileLookupThreadName)
            ++count;
    }
    return count;
}

// Each failed preload looks at its file on a thread of its own; the player owns them, so none is
// left running once it has gone.
TEST(MpvPreloadThreads, APlayerGoneAfterFailedPreloadsLeavesNoThreadBehind) {
    useSilentAudioUnlessSet();
    QTemporaryDir dir;
    for (int round = 0; round < 5; ++round) {
        MpvPlayer player(nullptr, QStringLiteral("ctlPlayer3"));
        for (int i = 0; i < 3; ++i) {
            player.preload(dir.filePath(QStringLiteral("missing %1.mp3").arg(i)));
            ASSERT_TRUE(waitUntil([&] { return !player.preloading(); }, 3000));
        }
        // Gone while the last look may still be under way.
        player.preload(dir.filePath(QStringLiteral("missing last.mp3")));
        waitFor(20);
    }
    EXPECT_EQ(fileLookups(), 0);
}

}  // namespace
