/*
 * Runs Search() over real folder trees and checks which folders end up in the AvailableFolders
 * settings, under which name, and what the returned outcome counts. Each test builds its tree
 * below root(), scans it and reads the store back through registered() and nameOf(). The progress
 * callback lets some tests cancel the scan or change the tree while it runs.
 */
#include "library/folder_scan.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>

#include "library/music_tree.h"
#include "support/test_engine.h"

namespace {

class FolderScanTest : public ::testing::Test {
protected:
    // One level below the music root, so that a test can also place folders outside the scanned
    // tree.
    QString root() const { return m_t.musicRoot() + QStringLiteral("/Music"); }
    // Keeps the order in which the store lists its rows; tests that compare the whole list rely on
    // it.
    QStringList registered() {
        QStringList paths;
        for (const SettingRow& row : m_t.store().ListSettings(QStringLiteral("AvailableFolders")))
            paths.append(row.first);
        return paths;
    }
    QString nameOf(const QString& path) {
        return m_t.store().ReadSetting(QStringLiteral("AvailableFolders"), path);
    }
    TestEngine m_t;
};

// Padding to two digits makes name order equal number order: ("a", 15, ".txt") gives a01.txt to
// a15.txt.
QStringList numbered(const QString& stem, int count, const QString& extension) {
    QStringList names;
    for (int i = 1; i <= count; ++i)
        names.append(QStringLiteral("%1%2%3").arg(stem).arg(i, 2, 10, QChar(u'0')).arg(extension));
    return names;
}

TEST_F(FolderScanTest, RegistersAFolderOnlyWhenOneOfItsFirstSixteenFilesIsMusic) {
    struct Case {
        const char* folder;
        QStringList files;
        bool registered;
    };
    // Files count in name order, not in the order they are made. After a01 to a15, z.mp3 is the
    // sixteenth and still seen; after a01 to a16 it is one too late. The a.mp3 written after forty
    // b files sorts first. A mix file does not make a folder music, nor does a file called just
    // "mp3". The last four folders are skipped for their names, in any case and even as part of a
    // longer name.
    const QList<Case> cases = {
        {"Rock", {QStringLiteral("Nova - Blue Sky.mp3")}, true},
        {"Upper", {QStringLiteral("SONG.MP3")}, true},
        {"Video", {QStringLiteral("clip.MpG")}, true},
        {"Sixteenth", numbered(QStringLiteral("a"), 15, QStringLiteral(".txt")) << "z.mp3", true},
        {"Seventeenth", numbered(QStringLiteral("a"), 16, QStringLiteral(".txt")) << "z.mp3",
         false},
        {"FirstOfMany", numbered(QStringLiteral("b"), 40, QStringLiteral(".txt")) << "a.mp3", true},
        {"Mixes", {QStringLiteral("Friday.pla"), QStringLiteral("notes.txt")}, false},
        {"Wav", {QStringLiteral("a.wav")}, true},
        {"Flac", {QStringLiteral("b.FLAC")}, true},
        {"WebM", {QStringLiteral("c.webm")}, true},
        {"Docs", {QStringLiteral("readme.txt"), QStringLiteral("mp3")}, false},
        {"Empty", {}, false},
        {"Guns N' Roses", {QStringLiteral("Patience.mp3")}, true},
        {"Björk \"Live\" Été", {QStringLiteral("Jóga.mp3")}, true},
        {"Windows Hits", {QStringLiteral("a.mp3")}, false},
        {"my system", {QStringLiteral("a.mp3")}, false},
        {"Recycled", {QStringLiteral("a.mp3")}, false},
        {"winnt4", {QStringLiteral("a.mp3")}, false},
    };
    for (const Case& c : cases) {
        const QString folder = makeFolder(root() + u'/' + QString::fromUtf8(c.folder));
        makeFiles(folder, c.files);
    }
    // A folder skipped for its name takes its subfolders with it, even when they hold music.
    makeFile(root() + QStringLiteral("/Windows Hits/Below/b.mp3"));

    const ScanOutcome outcome = Search(m_t.dj(), root());

    EXPECT_FALSE(outcome.cancelled);
    const QStringList found = registered();
    for (const Case& c : cases) {
        const QString folder = root() + u'/' + QString::fromUtf8(c.folder);
        EXPECT_EQ(found.contains(folder), c.registered) << c.folder;
        if (c.registered) {
            // The name is the last part of the path, with quotes and accents unchanged.
            EXPECT_EQ(nameOf(folder), QString::fromUtf8(c.folder));
        }
    }
    EXPECT_FALSE(found.contains(root() + QStringLiteral("/Windows Hits/Below")));
    EXPECT_FALSE(found.contains(root())) << "the root holds no files";
}

TEST_F(FolderScanTest, VisitsEverySubFolderInNameOrderAndRegistersTheRootWithoutTrailingSlash) {
    makeFile(root() + QStringLiteral("/intro.mp3"));
    makeFile(root() + QStringLiteral("/Rock/a.mp3"));
    makeFile(root() + QStringLiteral("/Docs/deep/er/still/song.mp3"));
    makeFile(root() + QStringLiteral("/Jazz/b.mpg"));

    // The slash is added on purpose; the root must still be stored without it.
    const ScanOutcome outcome = Search(m_t.dj(), root() + u'/');

    EXPECT_EQ(registered(),
              (QStringList{root(), root() + QStringLiteral("/Docs/deep/er/still"),
                           root() + QStringLiteral("/Jazz"), root() + QStringLiteral("/Rock")}));
    EXPECT_EQ(nameOf(root()), QStringLiteral("Music"));
    // Visited are the root, Docs, deep, er, still, Jazz and Rock. Only the root, still, Jazz and
    // Rock hold music themselves, which makes 4.
    EXPECT_EQ(outcome.foldersVisited, 7);
    EXPECT_EQ(outcome.foldersRegistered, 4);
}

TEST_F(FolderScanTest, FollowsLinksButVisitsALoopOnce) {
    makeFile(root() + QStringLiteral("/Rock/a.mp3"));
    // The link leads from inside Rock back to the root, so a scan that did not remember its
    // folders would never end.
    ASSERT_EQ(symlink(QFile::encodeName(root()).constData(),
                      QFile::encodeName(root() + QStringLiteral("/Rock/loop")).constData()),
              0);
    const QString elsewhere = makeFolder(m_t.musicRoot() + QStringLiteral("/Elsewhere"));
    makeFile(elsewhere + QStringLiteral("/c.mp3"));
    ASSERT_EQ(symlink(QFile::encodeName(elsewhere).constData(),
                      QFile::encodeName(root() + QStringLiteral("/Linked")).constData()),
              0);

    const ScanOutcome outcome = Search(m_t.dj(), root());

    // The root, Rock and Linked; the loop leads to a folder already counted. The linked folder is
    // stored under the link's path, not its target's.
    EXPECT_EQ(outcome.foldersVisited, 3);
    EXPECT_EQ(registered(),
              (QStringList{root() + QStringLiteral("/Linked"), root() + QStringLiteral("/Rock")}));
}

TEST_F(FolderScanTest, ReportsProgressAndKeepsWhatWasFoundWhenCancelled) {
    // Three intervals of folders leave plenty to scan after the second report, where the callback
    // returns false and so cancels.
    for (int i = 0; i < 3 * kScanProgressInterval; ++i)
        makeFile(root() + QStringLiteral("/F%1/a.mp3").arg(i, 3, 10, QChar(u'0')));
    QList<int> reports;

    const ScanOutcome outcome = Search(m_t.dj(), root(), [&reports](int visited) {
        reports.append(visited);
        return reports.size() < 2;
    });

    EXPECT_TRUE(outcome.cancelled);
    EXPECT_EQ(reports, (QList<int>{kScanProgressInterval, 2 * kScanProgressInterval}));
    EXPECT_EQ(outcome.foldersVisited, 2 * kScanProgressInterval);
    // One of the visited folders is the root, which has no file of its own.
    EXPECT_EQ(registered().size(), 2 * kScanProgressInterval - 1) << "the root holds no music";
    EXPECT_FALSE(m_t.store().inBatch()) << "what was found is committed";
}

TEST_F(FolderScanTest, SkipsAFolderThatVanishesDuringTheScan) {
    for (int i = 0; i < kScanProgressInterval; ++i)
        makeFile(root() + QStringLiteral("/A%1/a.mp3").arg(i, 3, 10, QChar(u'0')));
    makeFile(root() + QStringLiteral("/Z/Below/a.mp3"));
    makeFile(root() + QStringLiteral("/ZZ/a.mp3"));

    // The first report comes after the root and all but one of the A folders, so Z is already
    // known but not yet visited when it is deleted.
    const ScanOutcome outcome = Search(m_t.dj(), root(), [this](int) {
        QDir(root() + QStringLiteral("/Z")).removeRecursively();
        return true;
    });

    EXPECT_FALSE(outcome.cancelled);
    EXPECT_FALSE(registered().contains(root() + QStringLiteral("/Z/Below")));
    EXPECT_TRUE(registered().contains(root() + QStringLiteral("/ZZ")));
}

TEST_F(FolderScanTest, SkipsAFolderThatCannotBeReadWithItsSubtree) {
    if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
    makeFile(root() + QStringLiteral("/Locked/a.mp3"));
    makeFile(root() + QStringLiteral("/Locked/Below/b.mp3"));
    makeFile(root() + QStringLiteral("/Open/c.mp3"));
    // Takes every permission away, so the folder can be neither listed nor entered.
    QFile::setPermissions(root() + QStringLiteral("/Locked"), QFileDevice::Permissions());

    Search(m_t.dj(), root());

    // Given back before the checks, so that the temporary tree can be deleted afterwards whatever
    // their result.
    QFile::setPermissions(root() + QStringLiteral("/Locked"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(registered(), QStringList{root() + QStringLiteral("/Open")});
}

TEST_F(FolderScanTest, AMissingFolderRegistersNothing) {
    const ScanOutcome outcome = Search(m_t.dj(), root() + QStringLiteral("/Nowhere"));
    // A root that does not exist is not counted as visited either.
    EXPECT_EQ(outcome.foldersVisited, 0);
    EXPECT_TRUE(registered().isEmpty());
}

}  // namespace
