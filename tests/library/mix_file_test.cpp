/*
 * Exercises writing the play queue to a .pla text file, reading such a file back into the queue
 * and deleting one, with real files on disk. The queue in sv().arrPlaylist is the shared state:
 * SaveMix turns its rows into lines, while LoadMix appends rows to it and their names to
 * lstPlayList, so a test that reads back what it saved clears the queue first. Errors surface in
 * two ways: SaveMix throws a Failure with a number, whereas LoadMix passes over what it cannot use
 * and returns.
 */
#include "library/mix_file.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <random>

#include "core/failure.h"
#include "library/music_tree.h"
#include "support/test_engine.h"

namespace {

// Fills the ten columns of a saved line, with the six times at "0". The tease point gets a value
// of its own, "7", because it is not saved: if the writer put it out, the byte comparison would
// show an extra column.
PlaylistEntry entry(const QString& genre, const QString& name, const QString& path,
                    const QString& volume) {
    const QString zero = QStringLiteral("0");
    return {.genre = genre,
            .name = name,
            .path = path,
            .songStart = zero,
            .songEnd = zero,
            .teaseStart = zero,
            .teaseEnd = zero,
            .restartStart = zero,
            .restartEnd = zero,
            .volume = volume,
            .teasePoint = QStringLiteral("7")};
}

// googletest builds a new fixture for each test, so every test starts with its own engine, queue
// and folders.
class MixFileTest : public ::testing::Test {
protected:
    // Appends to the queue without touching lstPlayList, so the list counts below cover just the
    // rows that LoadMix added.
    void queue(const PlaylistEntry& row) { m_t.sv().arrPlaylist.append(row); }
    // Writes the bytes as given, which lets a test set up damaged lines and odd line ends. The
    // Mixes folder must exist already, since QFile creates no folders. The file is flushed and
    // closed when `file` goes out of scope.
    QString writeMix(const QString& name, const QByteArray& bytes) {
        const QString path = m_t.appPath() + QStringLiteral("/Mixes/") + name + ".pla";
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    QByteArray readBytes(const QString& path) {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        return file.readAll();
    }
    TestEngine m_t;
};

// The separator is an apostrophe, a comma and an apostrophe, so a line has no opening apostrophe
// but does have a closing one. The bytes are compared whole because the reader splits at exactly
// this separator.
TEST_F(MixFileTest, ALineIsTenColumnsJoinedWithAClosingApostropheAndCrLf) {
    queue(entry("Rock", "Nova - Blue Sky", "D:/Music/Rock/Nova - Blue Sky.mp3", "-400"));
    SaveMix(m_t.dj(), QStringLiteral("Friday"));
    EXPECT_EQ(readBytes(m_t.appPath() + QStringLiteral("/Mixes/Friday.pla")),
              QByteArray("Rock','Nova - Blue Sky','D:/Music/Rock/Nova - Blue Sky.mp3','0','0','0',"
                         "'0','0','0','-400'\r\n"));
}

TEST_F(MixFileTest, SavedEntriesLoadBackWithAccentedPathsIntact) {
    const QString root = m_t.musicRoot();
    // The files have to exist, because LoadMix skips an entry whose path leads nowhere. The last
    // row has an empty volume, which reads back as a lone apostrophe.
    const QList<PlaylistEntry> saved = {
        entry("Café", "Niño - Canción", makeFile(root + "/música/Café/Niño - Canción.mp3"), "-400"),
        entry("Rock", "(video) - It's \"Live\"", makeFile(root + "/Rock/It's \"Live\".mpg"), "0"),
        entry("Mixes", "Björk", makeFile(root + "/Ärger/Björk.mp3"), ""),
    };
    for (const PlaylistEntry& row : saved) queue(row);
    SaveMix(m_t.dj(), QStringLiteral("Été à Paris"));
    EXPECT_TRUE(readBytes(m_t.appPath() + QStringLiteral("/Mixes/Été à Paris.pla"))
                    .contains(QStringLiteral("/música/Café/").toUtf8()));

    m_t.sv().arrPlaylist.clear();
    LoadMix(m_t.dj(), m_t.appPath() + QStringLiteral("/Mixes/Été à Paris.pla"));

    ASSERT_EQ(m_t.sv().intPlaylistCount(), 3);
    for (int i = 0; i < 3; ++i) {
        const PlaylistEntry& loaded = m_t.sv().arrPlaylist.at(i);
        PlaylistEntry expected = saved[i];
        // The reader keeps the closing apostrophe with the last field saved, and the field
        // after it is not saved.
        expected.volume += u'\'';
        expected.teasePoint.clear();
        EXPECT_EQ(loaded, expected) << i;
        EXPECT_EQ(m_t.lstPlayList.List(i), saved[i].name);
    }
}

TEST_F(MixFileTest, LoadingAppendsAtMostOneHundredLinesAndCopesWithDamagedLines) {
    const QByteArray song = makeFile(m_t.musicRoot() + "/p.mp3").toUtf8();
    // 150 usable lines, all naming one existing song, so that nothing but the limit of 100 can
    // hold rows back.
    QByteArray hundredFifty;
    for (int i = 0; i < 150; ++i)
        hundredFifty += "G','Song " + QByteArray::number(i) + "','" + song + "','0'\r\n";
    QByteArray junk;
    // The fixed seed makes the junk the same on every run, since the standard defines the output
    // of mt19937.
    std::mt19937 random(7);
    for (int i = 0; i < 200000; ++i) junk += static_cast<char>(random() % 256);
    // An empty `shown` means that the list texts are not compared, and a `count` of -1 leaves the
    // number of rows open. The limit of 100 and the match between queue and list are checked in
    // either case.
    struct Case {
        const char* what;
        QByteArray bytes;
        QStringList shown;
        int count;
    };
    // A line needs a genre and a name to count. The path may be missing, but one that is present
    // must lead to a file: Rock','It','s','... splits into Rock, It and s, so "s" is taken for the
    // path, no such file exists and the line is skipped.
    const QList<Case> cases = {
        {"two fields", "Rock','Song\r\n", {"Song"}, 1},
        {"lines without a name", "\r\nonly one field\r\nA','B'\r\n", {"B'"}, 1},
        {"line feeds only", "A','One\nA','Two", {"One", "Two"}, 2},
        {"a name holding the separator moves the path: skipped",
         "Rock','It','s','" + song + "'\r\n",
         {},
         0},
        {"very long line", "A','" + QByteArray(1 << 20, 'x') + "\r\nA','After\r\n", {}, 2},
        {"150 lines", hundredFifty, {}, 100},
        {"binary junk", junk, {}, -1},
        {"empty file", "", {}, 0},
    };
    for (const Case& c : cases) {
        // A fresh engine for each case, as LoadMix would otherwise append to the rows of the case
        // before. The song itself lies in the tree of m_t, which outlives the loop.
        TestEngine t;
        const QString path = t.appPath() + QStringLiteral("/Mixes/case.pla");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.bytes);
        // Without closing first, buffered bytes might not be on disk when LoadMix opens the file
        // by its path.
        file.close();

        LoadMix(t.dj(), path);

        const int count = t.sv().intPlaylistCount();
        if (c.count >= 0) {
            EXPECT_EQ(count, c.count) << c.what;
        }
        EXPECT_LE(count, 100) << c.what;
        EXPECT_EQ(t.lstPlayList.ListCount(), count) << c.what;
        if (!c.shown.isEmpty()) {
            EXPECT_EQ(t.lstPlayList.items(), c.shown) << c.what;
        }
    }
}

TEST_F(MixFileTest, TwoFieldsFillTheGenreAndTheNameOnly) {
    // The third argument ends up as the requester of each loaded row. This line has no closing
    // apostrophe, so the name is read as plain Song; with one it would keep it, as B' does in the
    // cases above.
    LoadMix(m_t.dj(), writeMix(QStringLiteral("short"), "Rock','Song\r\n"), QStringLiteral("Ann"));
    ASSERT_EQ(m_t.sv().intPlaylistCount(), 1);
    EXPECT_EQ(m_t.sv().arrPlaylist.at(0),
              (PlaylistEntry{.requester = "Ann", .genre = "Rock", .name = "Song"}));
}

// Every field lands where the writer puts it back, and the apostrophe the reader keeps with the
// level is not written twice: a mix read and saved again keeps its bytes, however often.
TEST_F(MixFileTest, AMixReadAndSavedAgainKeepsItsBytes) {
    const QString song = makeFile(m_t.musicRoot() + "/Rock/Nova - Blue Sky.mp3");
    const QString clip = makeFile(m_t.musicRoot() + "/Rock/It's \"Live\".mpg");
    // Seven different values from start time to level, so that two swapped columns would change
    // the bytes.
    const QByteArray line1 =
        "Rock','Nova - Blue Sky','" + song.toUtf8() + "','12','200','30','40','50','190','-400";
    // The level is empty here: it loads as a lone apostrophe and has to be written back as one,
    // not as two.
    const QByteArray line2 =
        "Rock','(video) - It's \"Live\"','" + clip.toUtf8() + "','0','0','0','0','0','0','";
    LoadMix(m_t.dj(), writeMix(QStringLiteral("Friday"), line1 + "'\r\n" + line2 + "'\r\n"));
    ASSERT_EQ(m_t.sv().intPlaylistCount(), 2);
    SaveMix(m_t.dj(), QStringLiteral("Saturday"));
    EXPECT_EQ(readBytes(m_t.appPath() + QStringLiteral("/Mixes/Saturday.pla")),
              line1 + "'\r\n" + line2 + "'\r\n");

    m_t.sv().arrPlaylist.clear();
    LoadMix(m_t.dj(), m_t.appPath() + QStringLiteral("/Mixes/Saturday.pla"));
    SaveMix(m_t.dj(), QStringLiteral("Sunday"));
    EXPECT_EQ(readBytes(m_t.appPath() + QStringLiteral("/Mixes/Sunday.pla")),
              line1 + "'\r\n" + line2 + "'\r\n");
}

// The stop comes once the queue has passed 1000 rows: 995 queued rows plus S0 to S5 make 1001, and
// the last four lines are dropped. The lines carry no path, so no files are needed.
TEST_F(MixFileTest, LoadingStopsWhenTheQueueIsFull) {
    for (int i = 0; i < 995; ++i) queue(entry("G", QString::number(i), QString(), "0"));
    QByteArray lines;
    for (int i = 0; i < 10; ++i) lines += "G','S" + QByteArray::number(i) + "'\r\n";
    LoadMix(m_t.dj(), writeMix(QStringLiteral("ten"), lines));
    EXPECT_EQ(m_t.sv().intPlaylistCount(), 1001);
    EXPECT_EQ(m_t.lstPlayList.ListCount(), 6);
}

// The missing entry comes first, which shows that reading goes on after a skip. The log has to
// name the lost path, as LoadMix reports it in no other way checked here.
TEST_F(MixFileTest, EntriesWhoseFileIsGoneAreSkippedAndLogged) {
    const QString kept = makeFile(m_t.musicRoot() + "/Rock/Kept.flac");
    const QString gone = m_t.musicRoot() + "/Rock/Gone.mp3";
    LoadMix(m_t.dj(), writeMix(QStringLiteral("Friday"), "Rock','Gone','" + gone.toUtf8() +
                                                             "','-200'\r\nRock','Kept','" +
                                                             kept.toUtf8() + "','-200'\r\n"));
    ASSERT_EQ(m_t.sv().intPlaylistCount(), 1);
    EXPECT_EQ(m_t.sv().arrPlaylist.at(0).path, kept);
    EXPECT_EQ(m_t.lstPlayList.items(), QStringList{"Kept"});
    const QStringList& log = m_t.fakes().errorLog.entries();
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log[0].contains(gone)) << log[0].toStdString();
}

// Covers a path that does not exist and one that is a folder. Neither may throw, since an
// exception leaving LoadMix would fail the test.
TEST_F(MixFileTest, AMixThatCannotBeOpenedAppendsNothing) {
    LoadMix(m_t.dj(), m_t.appPath() + QStringLiteral("/Mixes/missing.pla"));
    LoadMix(m_t.dj(), m_t.appPath() + QStringLiteral("/Mixes"));
    EXPECT_EQ(m_t.sv().intPlaylistCount(), 0);
}

// Names that are blank, are "." or "..", or hold a slash or backslash are refused before anything
// is written. The queued row makes sure that there is something to save.
TEST_F(MixFileTest, SaveRefusesNamesThatLeaveTheMixFolder) {
    queue(entry("Rock", "Song", "/m/Song.mp3", "0"));
    for (const char* name :
         {"", "   ", "../evil", "..", ".", "sub/x", "/tmp/x", "back\\slash", "a/.."}) {
        try {
            SaveMix(m_t.dj(), QString::fromUtf8(name));
            // Reached when SaveMix returns normally, which means that the name was accepted.
            ADD_FAILURE() << name;
        } catch (const Failure& failure) {
            EXPECT_EQ(failure.number(), kBadFileName) << name;
            EXPECT_FALSE(failure.description().isEmpty()) << name;
        }
    }
    EXPECT_TRUE(QDir(m_t.appPath() + QStringLiteral("/Mixes")).isEmpty());
    // This is where "../evil" would land: one level above Mixes.
    EXPECT_FALSE(QFile::exists(m_t.appPath() + QStringLiteral("/evil.pla")));
}

// The counterpart of the refusals above: two dots inside a longer name lead nowhere else, so a
// plain search for ".." would refuse too much.
TEST_F(MixFileTest, SaveKeepsNamesWithDotsThatStayInTheMixFolder) {
    queue(entry("Rock", "Song", "/m/Song.mp3", "0"));
    for (const char* name : {"Late night...", "a..b", "Mix 2.0"}) {
        SaveMix(m_t.dj(), QString::fromUtf8(name));
        EXPECT_TRUE(QFile::exists(m_t.appPath() + QStringLiteral("/Mixes/") + name + ".pla"))
            << name;
    }
}

// 300 characters pass the name check but exceed the 255 that common file systems allow for a file
// name. The error therefore comes from opening the file and has another number than a refused
// name, and no partial file may remain.
TEST_F(MixFileTest, SaveReportsANameTheFileSystemRefuses) {
    queue(entry("Rock", "Song", "/m/Song.mp3", "0"));
    try {
        SaveMix(m_t.dj(), QString(300, u'x'));
        ADD_FAILURE();
    } catch (const Failure& failure) {
        EXPECT_EQ(failure.number(), kPathFileAccessError);
        EXPECT_FALSE(failure.description().isEmpty());
    }
    EXPECT_TRUE(QDir(m_t.appPath() + QStringLiteral("/Mixes")).isEmpty());
}

// The second save writes both rows over the first file. Two line ends prove the replacement, as
// appending would give 1 + 2 = 3.
TEST_F(MixFileTest, SaveReplacesAMixOfTheSameNameAndCreatesTheMixFolder) {
    QDir(m_t.appPath() + QStringLiteral("/Mixes")).removeRecursively();
    queue(entry("Rock", "One", "/m/One.mp3", "0"));
    SaveMix(m_t.dj(), QStringLiteral("It's a \"mix\""));
    queue(entry("Rock", "Two", "/m/Two.mp3", "0"));
    SaveMix(m_t.dj(), QStringLiteral("It's a \"mix\""));
    const QByteArray bytes = readBytes(m_t.appPath() + QStringLiteral("/Mixes/It's a \"mix\".pla"));
    EXPECT_EQ(bytes.count("\r\n"), 2);
}

TEST_F(MixFileTest, SaveReportsAFileThatCannotBeWritten) {
    queue(entry("Rock", "One", "/m/One.mp3", "0"));
    // A folder that already bears the file's name keeps it from being opened for writing.
    makeFolder(m_t.appPath() + QStringLiteral("/Mixes/Taken.pla"));
    try {
        SaveMix(m_t.dj(), QStringLiteral("Taken"));
        ADD_FAILURE();
    } catch (const Failure& failure) {
        EXPECT_EQ(failure.number(), kPathFileAccessError);
        EXPECT_TRUE(failure.description().contains(QStringLiteral("Taken.pla")));
    }
}

// The calls share one message box whose questions add up, so the order of the steps matters for
// the counts.
TEST_F(MixFileTest, RemoveAsksFirstAndSparesReadOnlyAndForeignFiles) {
    const QString mix = writeMix(QStringLiteral("Friday"), "A','B'\r\n");
    auto& box = m_t.fakes().messageBox;

    box.answerNext(MessageBoxService::kNo);
    RemoveFile(m_t.dj(), mix);
    EXPECT_TRUE(QFile::exists(mix));
    ASSERT_EQ(box.questions().size(), 1);
    EXPECT_EQ(box.questions()[0].text,
              QStringLiteral("Are you sure you want to remove this playlist?"));
    EXPECT_EQ(box.questions()[0].title, QStringLiteral("Remove Playlist"));
    EXPECT_EQ(box.questions()[0].buttons, MessageBoxService::kYesNo);

    // On POSIX systems, deleting a file depends on the rights of its folder and not on those of
    // the file, so RemoveFile itself has to spare a read-only mix.
    QFile::setPermissions(mix, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    box.answerNext(MessageBoxService::kYes);
    RemoveFile(m_t.dj(), mix);
    EXPECT_TRUE(QFile::exists(mix)) << "read-only";

    QFile::setPermissions(mix, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    box.answerNext(MessageBoxService::kYes);
    RemoveFile(m_t.dj(), mix);
    EXPECT_FALSE(QFile::exists(mix));

    const QString foreign = makeFile(m_t.musicRoot() + QStringLiteral("/Elsewhere/x.pla"));
    const QString song = writeMix(QStringLiteral("song"), "");
    // writeMix adds .pla to each name, so the file with another extension is made by renaming.
    QFile::rename(song, m_t.appPath() + QStringLiteral("/Mixes/song.mp3"));
    // These answers should stay unused. If RemoveFile did ask about one of the next files, Yes
    // would let the deletion go ahead and the checks below would notice.
    box.answerNext(MessageBoxService::kYes);
    box.answerNext(MessageBoxService::kYes);
    RemoveFile(m_t.dj(), foreign);
    RemoveFile(m_t.dj(), m_t.appPath() + QStringLiteral("/Mixes/song.mp3"));
    RemoveFile(m_t.dj(), m_t.appPath() + QStringLiteral("/Mixes/../Mixes/gone.pla"));
    EXPECT_TRUE(QFile::exists(foreign));
    EXPECT_TRUE(QFile::exists(m_t.appPath() + QStringLiteral("/Mixes/song.mp3")));
    // The three questions belong to the three calls for Friday: declined, read-only and removed.
    EXPECT_EQ(box.questions().size(), 3) << "no question for files that may not go";
}

// Besides the Mixes folder, a folder listed in varGenreFolders may lose mixes too. The ".." in the
// path shows that it is resolved before it is compared with the table.
TEST_F(MixFileTest, RemoveTakesAMixInAMusicLocation) {
    const QString rock = makeFolder(m_t.musicRoot() + QStringLiteral("/Rock"));
    const QString mix = makeFile(rock + QStringLiteral("/Party.pla"));
    m_t.sv().varGenreFolders = {{rock, "Rock"}};
    m_t.fakes().messageBox.answerNext(MessageBoxService::kYes);
    RemoveFile(m_t.dj(), m_t.musicRoot() + QStringLiteral("/Rock/../Rock/Party.pla"));
    EXPECT_FALSE(QFile::exists(mix));
}

}  // namespace
