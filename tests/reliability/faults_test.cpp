#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/time.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include "app/show_timer.h"
#include "app/startup.h"
#include "controller/controller_commands.h"
#include "controller/genre_browser.h"
#include "core/failure.h"
#include "core/settings_keys.h"
#include "dialog/modal_dialog.h"
#include "hosts/qt/system_services.h"
#include "playback/deck.h"
#include "selection/install_selection.h"
#include "selection/request_queue.h"
#include "settings/settings_store.h"
#include "store_snapshot.h"
#include "support/test_engine.h"

namespace {

const QStringList kGenres = {QStringLiteral("Rock"), QStringLiteral("Jazz"),
                             QStringLiteral("Disco"), QStringLiteral("Soul")};
constexpr int kFilesPerGenre = 30;

// A tiny file system mounted over a folder for the length of a test, so that the disk can
// be filled. Mounting needs root (as in CI); elsewhere the tests that need it skip.
class TinyDisk {
public:
    explicit TinyDisk(QString folder) : m_folder(std::move(folder)) {
        QDir().mkpath(m_folder);
        m_mounted =
            ::mount("tmpfs", QFile::encodeName(m_folder).constData(), "tmpfs", 0, "size=64k") == 0;
    }
    ~TinyDisk() {
        if (m_mounted) ::umount2(QFile::encodeName(m_folder).constData(), MNT_DETACH);
    }
    bool mounted() const { return m_mounted; }
    /// Takes every free byte with a filler file.
    void fill() {
        QFile filler(fillerPath());
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
        const QByteArray block(4096, 'x');
        while (filler.write(block) == block.size() && filler.flush()) {
        }
    }
    void free() { QFile::remove(fillerPath()); }

private:
    QString fillerPath() const { return m_folder + QStringLiteral("/.filler"); }
    QString m_folder;
    bool m_mounted = false;
};

// The whole show on fakes over a real music tree and a real store, with the player's view of
// which track started.
class FaultsWhilePlaying : public ::testing::Test {
protected:
    FaultsWhilePlaying() : dj(t.dj()), sv(t.sv()) {
        for (const QString& genre : kGenres) {
            QDir().mkpath(folder(genre));
            for (int i = 0; i < kFilesPerGenre; ++i)
                QFile(folder(genre) + QStringLiteral("/%1 Band - Song %2.mp3").arg(genre).arg(i))
                    .open(QIODevice::WriteOnly);
            t.store().WriteSetting(kFoldersSection, folder(genre), genre);
            // A library that has settled: the choice keeps such folders' listings.
            const timeval yesterday[2] = {{time(nullptr) - 86400, 0}, {time(nullptr) - 86400, 0}};
            ::utimes(QFile::encodeName(folder(genre)).constData(), yesterday);
        }
        for (FakePlayer* player : decks()) player->setNextDuration(25);
        t.player(QStringLiteral("ctlPlayer3")).setNextDuration(1.5);
        installSelection(dj);
        installPlayback(dj);
        frmMainDJ_Load(dj);
        PlayTrack(dj);
        m_playing = dj.objCurrentPlayer->FileName();
    }

    QString folder(const QString& genre) const { return t.musicRoot() + u'/' + genre; }
    QString storePath() { return t.store().path(); }
    QList<FakePlayer*> decks() {
        return {&t.player(QStringLiteral("ctlPlayer")), &t.player(QStringLiteral("ctlPlayer2"))};
    }
    const QStringList& errors() { return t.fakes().errorLog.entries(); }

    /// Runs the show until `count` more tracks have started playing (or long after they
    /// should have) and returns them.
    QStringList play(int count) {
        QStringList started;
        for (long n = 0; started.size() < count && n < count * 5000L; ++n) {
            t.hosts().advance();
            DJTimer_Timer(dj);
            QCoreApplication::processEvents();
            const MediaPlayer& current = *dj.objCurrentPlayer;
            if (current.PlayState() == MediaPlayer::kPlaying && current.FileName() != m_playing) {
                m_playing = current.FileName();
                started << m_playing;
            }
        }
        return started;
    }

    void tick(int ticks) {
        for (int i = 0; i < ticks; ++i) {
            t.hosts().advance();
            DJTimer_Timer(dj);
        }
        QCoreApplication::processEvents();
    }

    /// Asserts that the store file is sound and holds every entry of `before` unchanged.
    void expectStoreKept(const StoreSnapshot& before) {
        const StoreSnapshot after = snapshotStore(storePath());
        EXPECT_EQ(after.integrity, QStringLiteral("ok"));
        EXPECT_EQ(lostOrChanged(before, after), QString());
    }

    TestEngine t;
    Engine& dj;
    sharedVariables& sv;

private:
    QString m_playing;
};

// Counts the entries on their way to the log file.
struct CountingLog : ErrorLog {
    explicit CountingLog(ErrorLog& log) : log(log) {}
    void append(const QString& message) override {
        ++entries;
        log.append(message);
    }
    ErrorLog& log;
    int entries = 0;
};

enum class FolderFault { Deleted, Renamed, Unreadable };

class GenreFolderFault : public FaultsWhilePlaying,
                         public ::testing::WithParamInterface<FolderFault> {};

// The folder of the queued next track goes away while a track plays: that track is passed
// over and the show plays on from the other genres.
TEST_P(GenreFolderFault, TheShowPlaysOnFromTheOtherGenres) {
    if (GetParam() == FolderFault::Unreadable && geteuid() == 0)
        GTEST_SKIP() << "root reads every folder";
    ASSERT_EQ(play(3).size(), 3);
    const StoreSnapshot before = snapshotStore(storePath());
    const QString gone = QFileInfo(sv.strNextTrackPath).path();
    switch (GetParam()) {
        case FolderFault::Deleted:
            ASSERT_TRUE(QDir(gone).removeRecursively());
            break;
        case FolderFault::Renamed:
            ASSERT_TRUE(QDir().rename(gone, gone + QStringLiteral(" (old)")));
            break;
        case FolderFault::Unreadable:
            ASSERT_TRUE(QFile::setPermissions(gone, QFileDevice::Permissions()));
            break;
    }

    const QStringList started = play(20);
    if (GetParam() == FolderFault::Unreadable)
        QFile::setPermissions(
            gone, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    ASSERT_EQ(started.size(), 20) << "the show stopped";
    EXPECT_TRUE(started.filter(gone + u'/').isEmpty()) << started.join(u'\n').toStdString();
    EXPECT_TRUE(sv.blnAutoMix);
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'\n').toStdString();
    expectStoreKept(before);
}

INSTANTIATE_TEST_SUITE_P(Faults, GenreFolderFault,
                         ::testing::Values(FolderFault::Deleted, FolderFault::Renamed,
                                           FolderFault::Unreadable),
                         [](const auto& info) -> std::string {
                             switch (info.param) {
                                 case FolderFault::Deleted:
                                     return "Deleted";
                                 case FolderFault::Renamed:
                                     return "Renamed";
                                 default:
                                     return "Unreadable";
                             }
                         });

// The file of the queued next track is deleted before the deck opens it: the track after it
// plays instead.
TEST_F(FaultsWhilePlaying, ADeletedNextTrackIsPassedOver) {
    for (int round = 0; round < 5; ++round) {
        ASSERT_EQ(play(1).size(), 1);
        const QString next = sv.strNextTrackPath;
        ASSERT_TRUE(QFile::remove(next));
        const QStringList started = play(2);
        ASSERT_EQ(started.size(), 2) << round;
        EXPECT_FALSE(started.contains(next)) << round;
    }
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'\n').toStdString();
}

// Damaged files among the songs fail to open on the deck: none of them plays, and the show
// goes on with the good ones.
TEST_F(FaultsWhilePlaying, DamagedFilesNeverPlayAndTheShowGoesOn) {
    QStringList damaged;
    for (const QString& genre : kGenres)
        for (int i = 0; i < kFilesPerGenre; i += 3)
            damaged << folder(genre) + QStringLiteral("/%1 Band - Song %2.mp3").arg(genre).arg(i);
    for (FakePlayer* player : decks())
        for (const QString& path : damaged) player->setFailureFor(path, kPathFileAccessError);
    const StoreSnapshot before = snapshotStore(storePath());

    const QStringList started = play(40);
    ASSERT_EQ(started.size(), 40);
    for (const QString& path : started) EXPECT_FALSE(damaged.contains(path)) << path.toStdString();
    // A fade whose second try meets a damaged file too is logged, and the next tick tries again.
    for (const QString& entry : errors())
        EXPECT_TRUE(entry.endsWith(QStringLiteral(" - 75"))) << entry.toStdString();
    expectStoreKept(before);
}

// Hand picks and volume steps while the store's file is read-only: the show goes on, and
// what was stored before is still there.
TEST_F(FaultsWhilePlaying, AReadOnlyStoreFileKeepsTheShowAndTheStoredEntries) {
    if (geteuid() == 0) GTEST_SKIP() << "root writes to read-only files";
    ASSERT_EQ(play(2).size(), 2);
    const StoreSnapshot before = snapshotStore(storePath());
    const QFileDevice::Permissions permissions = QFile::permissions(storePath());
    ASSERT_TRUE(QFile::setPermissions(storePath(), QFileDevice::ReadOwner));

    t.cboGenres.setListIndex(static_cast<int>(t.cboGenres.items().indexOf(kGenres[0])));
    cboGenres_Click(dj);
    t.lstPickList.setListIndex(4);
    lstPickList_DblClick(dj);
    swfController_FSCommand(dj, QStringLiteral("swfVolumeDown"), QString());
    const QStringList started = play(5);
    QFile::setPermissions(storePath(), permissions);
    EXPECT_EQ(started.size(), 5);
    expectStoreKept(before);
}

// The program folder's disk is full when a mix is saved: the user is told, the mix saved
// before under that name is whole, and the show goes on. Once there is room it saves.
TEST_F(FaultsWhilePlaying, AFullDiskKeepsTheMixSavedBeforeAndTheShow) {
    TinyDisk disk(t.appPath() + QStringLiteral("/Mixes"));
    if (!disk.mounted()) GTEST_SKIP() << "mounting a small file system needs root";
    ASSERT_EQ(play(2).size(), 2);
    auto save = [&] {
        dj.modalTitle = QStringLiteral("Save Playlist");
        t.txtSaveText.setText(QStringLiteral("Friday"));
        ModalOK(dj);
    };
    save();
    const QString mix = t.appPath() + QStringLiteral("/Mixes/Friday.pla");
    QFile saved(mix);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray first = saved.readAll();
    saved.close();
    ASSERT_FALSE(first.isEmpty());
    const qsizetype questions = t.fakes().messageBox.questions().size();

    disk.fill();
    for (int i = 0; i < 60; ++i)
        AddRequest(dj, QStringLiteral("Rock Band - Song %1").arg(i % kFilesPerGenre), kGenres[0],
                   QString());
    save();
    ASSERT_EQ(t.fakes().messageBox.questions().size(), questions + 1);
    EXPECT_TRUE(t.fakes().messageBox.questions().last().text.startsWith(
        QStringLiteral("The playlist could not be saved")))
        << t.fakes().messageBox.questions().last().text.toStdString();
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), first);
    saved.close();
    EXPECT_EQ(QDir(t.appPath() + QStringLiteral("/Mixes")).entryList(QDir::Files),
              QStringList{QStringLiteral("Friday.pla")})
        << "no half-written file is left beside it";
    EXPECT_EQ(play(3).size(), 3);

    disk.free();
    save();
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll().count("\r\n"), sv.intPlaylistCount());
}

// The error log's disk fills while every track fails to open: the show keeps trying without
// stopping, and the log holds only whole entries, the ones written before and after.
TEST_F(FaultsWhilePlaying, AFullDiskKeepsTheErrorLogToWholeEntries) {
    TinyDisk disk(t.appPath() + QStringLiteral("/Logs"));
    if (!disk.mounted()) GTEST_SKIP() << "mounting a small file system needs root";
    FileErrorLog log(t.appPath() + QStringLiteral("/Logs/ErrorLog.log"));
    CountingLog counting(log);
    dj.platform.errorLog = &counting;
    ASSERT_EQ(play(2).size(), 2);
    log.append(QStringLiteral("before the disk filled"));

    disk.fill();
    for (FakePlayer* player : decks()) player->setFailOnOpen(kPathFileAccessError);
    // Past the fade point each tick tries the next track again and logs its failure.
    const QString playing = dj.objCurrentPlayer->FileName();
    tick(1500);
    EXPECT_GT(counting.entries, 100) << "the failures were logged";
    EXPECT_EQ(dj.objCurrentPlayer->FileName(), playing);
    for (FakePlayer* player : decks()) player->setFailOnOpen(0);
    disk.free();
    EXPECT_EQ(play(3).size(), 3) << "the show took up again";
    log.append(QStringLiteral("after the disk had room again"));

    QFile file(log.filePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_GE(lines.size(), 2);
    EXPECT_TRUE(lines.first().endsWith(QStringLiteral(" before the disk filled")));
    EXPECT_TRUE(lines.last().endsWith(QStringLiteral(" after the disk had room again")));
    const QRegularExpression entry(QStringLiteral(
        R"(^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d (before the disk filled|after the disk had room again|.* - 75)$)"));
    for (const QString& line : lines)
        EXPECT_TRUE(entry.match(line).hasMatch()) << line.toStdString();
}

}  // namespace
