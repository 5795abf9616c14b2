/*
 * Runs the add-location command on real folder trees through faked windows: the folder chooser
 * hands over a path, the scan fills the settings and the list, and the progress fake records what
 * it was shown. The last test covers a playlist file that cannot be written.
 */
#include "console/music_tab.h"

#include "console_fixture.h"
#include "library/folder_scan.h"

namespace {

class MusicTab : public ConsoleFixture {
protected:
    RecordingProgress& progress() { return t.fakes().progress; }
    void browseTo(const QString& folder) { t.fakes().folderBrowser.choose(folder); }

    /// A tree of `count` music folders under "Big".
    QString bigTree(int count) {
        // Three padded digits, so folder 7 is Artist007 and sorts before Artist010.
        for (int i = 0; i < count; ++i)
            musicFolder(QStringLiteral("Big/Artist%1").arg(i, 3, 10, QChar(u'0')));
        return t.musicRoot() + QStringLiteral("/Big");
    }
};

TEST_F(MusicTab, ALargeScanShowsItsProgressAndListsWhatItFound) {
    // Two full intervals give two progress texts; the ten folders left over give none.
    browseTo(bigTree(2 * kScanProgressInterval + 10));
    cmdAddLocation_Click(dj);
    EXPECT_EQ(progress().opened(), 1);
    EXPECT_EQ(progress().closed(), 1);
    EXPECT_EQ(progress().texts(),
              (QStringList{QStringLiteral("%1 folders searched").arg(kScanProgressInterval),
                           QStringLiteral("%1 folders searched").arg(2 * kScanProgressInterval)}));
    EXPECT_EQ(keys(kAvailableFoldersSection).size(), 2 * kScanProgressInterval + 10);
    EXPECT_EQ(t.lstMusicLocations.ListCount(), 101) << "the list holds 101 locations at most";
    EXPECT_FALSE(t.lstMusicLocations.Checked(0)) << "found folders wait for the user's tick";
}

TEST_F(MusicTab, CancellingStopsTheScanAndKeepsWhatWasFound) {
    browseTo(bigTree(3 * kScanProgressInterval));
    // Set before the click, because the whole scan runs inside that call.
    progress().cancelAt(1);
    cmdAddLocation_Click(dj);
    EXPECT_EQ(progress().texts().size(), 1);
    EXPECT_EQ(progress().closed(), 1);
    const int listed = t.lstMusicLocations.ListCount();
    EXPECT_GT(listed, 0);
    EXPECT_LT(listed, kScanProgressInterval + 1);
}

TEST_F(MusicTab, ACancelledBrowserOrASmallTreeOpensNoProgressWindow) {
    // Nothing has been chosen yet, so this click adds no rows; the three counted below come from
    // the next one.
    cmdAddLocation_Click(dj);
    browseTo(bigTree(3));
    cmdAddLocation_Click(dj);
    EXPECT_EQ(progress().opened(), 0);
    EXPECT_EQ(t.lstMusicLocations.ListCount(), 3);
}

TEST_F(MusicTab, APrintablePlaylistThatCannotBeWrittenIsTold) {
    QFile::remove(t.appPath() + QStringLiteral("/TempFile.txt"));
    // A folder standing where the text file belongs makes opening it for writing fail. A leftover
    // file has to go first, since no folder can be made over it.
    QDir(t.appPath()).mkpath(QStringLiteral("TempFile.txt"));
    cmdMakeList_Click(dj);
    ASSERT_EQ(messageBox().questions().size(), 1);
    EXPECT_FALSE(messageBox().questions().front().text.isEmpty());
    EXPECT_TRUE(t.fakes().editor.opened().isEmpty());
}

}  // namespace
