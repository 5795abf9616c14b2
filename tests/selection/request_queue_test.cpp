/*
 * Covers the request queue from the ways in (AddRequest, a double-clicked pick, the command line,
 * a mix) to moving, removing, publishing and saving. The queue lives in arrPlaylist and is
 * mirrored row by row in a list box, so tests end with expectBoxInStep and clear both together.
 * Adding a request leaves publishing to the caller, while a pick and the removal of selected rows
 * publish by themselves. A change of the head must also prepare the new head as the next track.
 */
#include "selection/request_queue.h"

#include <QFile>
#include <QTextStream>

#include "library/track_identity.h"
#include "selection/choose_song.h"
#include "selection_fixture.h"

namespace {

class RequestQueueTest : public SelectionTest {
protected:
    // The genre starts without files, so each test adds just the ones it needs and many paths
    // point to files that do not exist.
    RequestQueueTest() { rock = addGenre(QStringLiteral("Rock"), {}); }

    QString mostPicked(const QString& path) {
        return t.store().ReadSetting(QStringLiteral("Trends\\MostPicked"), path);
    }
    /// A mix of songs that lie beside it (made here), for a mix entry to load its file must
    /// exist.
    void writeMix(const QString& path, const QStringList& names) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        const QString folder = path.left(path.lastIndexOf(u'/'));
        for (const QString& name : names) {
            addFile(folder, name + ".mp3");
            // Ten fields joined by ',' make a line: genre, name, path, six zeros and the level.
            // The line ends with a quote but does not begin with one.
            file.write(QStringLiteral("Rock','%1','%2/%1.mp3','0','0','0','0','0','0','-200'\r\n")
                           .arg(name, folder)
                           .toUtf8());
        }
    }
    // The rows go in before the index is set, so that the index names a row that exists. A single
    // genre is listed and selected.
    void selectPick(const QString& genre, const QStringList& rows, int row) {
        t.cboGenres.Clear();
        t.cboGenres.AddItem(genre);
        t.cboGenres.setListIndex(0);
        t.lstPickList.Clear();
        for (const QString& text : rows) t.lstPickList.AddItem(text);
        t.lstPickList.setListIndex(row);
    }
    /// Five entries "0" to "4" with the paths /m/0.mp3 to /m/4.mp3.
    void queueFive() { queue({"/m/0.mp3", "/m/1.mp3", "/m/2.mp3", "/m/3.mp3", "/m/4.mp3"}); }
    // Counts the publications so far; a test that expects 0 shows that a call changed the queue
    // without announcing it.
    int upcomingWrites() {
        return static_cast<int>(t.movie("swfController").writes("upcomingMusicVar").size());
    }

    QString rock;
};

TEST_F(RequestQueueTest, AddRequestBuildsThePathFromTheGenreFolder) {
    // The one file that exists here. Its request must find the capital extension on disk, while
    // names without a file fall back to .mp3, or to .mpg with a video prefix.
    addFile(rock, QStringLiteral("Loud.MP3"));
    const struct {
        QString name, genre, fullPath, queuedName, queuedPath;
    } cases[] = {
        {"Blue Sky", "Rock", "", "Blue Sky", rock + "/Blue Sky.mp3"},
        {"(video) - Clip", "Rock", "", "Clip", rock + "/Clip.mpg"},
        {"Loud", "Rock", "", "Loud", rock + "/Loud.MP3"},
        {"(video) - Clip", "Jazz", "/x/Clip.mpg", "(video) - Clip", "/x/Clip.mpg"},
        {"Song", "Jazz", "", "Song", ""},
    };
    int count = 0;
    for (const auto& c : cases) {
        // The last case has neither a known genre nor a path, and is still accepted, with an empty
        // path. A path that is given wins over the genre, and then the video prefix stays in the
        // name.
        EXPECT_TRUE(AddRequest(dj(), c.name, c.genre, c.fullPath));
        ASSERT_EQ(sv().intPlaylistCount(), ++count);
        const PlaylistEntry& entry = sv().arrPlaylist.at(count - 1);
        EXPECT_EQ(entry.genre, c.genre);
        EXPECT_EQ(entry.name, c.queuedName);
        EXPECT_EQ(entry.path, c.queuedPath);
    }
    expectBoxInStep();
    EXPECT_EQ(upcomingWrites(), 0);
}

TEST_F(RequestQueueTest, EntriesSnapshotTheSongInformationAsWholeNumbers) {
    const QString path = rock + "/Blue Sky.mp3";
    const QString section = songInfoSection(path);
    // Marks are rounded to whole numbers, with halves going to the even neighbour: 2.5 becomes 2
    // and 3.5 becomes 4. Text and the too large 70000 become 0. The volume is copied as it stands,
    // fraction included.
    const struct {
        const char* key;
        QString stored;
        QString queued;
        QString PlaylistEntry::*field;
    } columns[] = {{"SongStart", "95.6", "96", &PlaylistEntry::songStart},
                   {"SongEnd", "", "0", &PlaylistEntry::songEnd},
                   {"TeaseStart", "2.5", "2", &PlaylistEntry::teaseStart},
                   {"TeaseEnd", "3.5", "4", &PlaylistEntry::teaseEnd},
                   {"RestartStart", "abc", "0", &PlaylistEntry::restartStart},
                   {"RestartEnd", "70000", "0", &PlaylistEntry::restartEnd},
                   {"Volume", "-350.5", "-350.5", &PlaylistEntry::volume},
                   {"TeasePoint", "12", "12", &PlaylistEntry::teasePoint}};
    for (const auto& c : columns) {
        // An empty value is not written, so SongEnd is tested as a missing key.
        if (!c.stored.isEmpty()) t.store().WriteSetting(section, QLatin1String(c.key), c.stored);
    }
    ASSERT_TRUE(AddRequest(dj(), "Blue Sky", "Rock", QString()));
    ASSERT_TRUE(AddRequest(dj(), "Quiet", "Rock", QString()));
    for (const auto& c : columns) {
        EXPECT_EQ(sv().arrPlaylist.at(0).*c.field, c.queued) << c.key;
        // A song without stored information: no level, and every mark 0.
        EXPECT_EQ(sv().arrPlaylist.at(1).*c.field, c.field == &PlaylistEntry::volume ? "" : "0")
            << c.key;
    }
}

TEST_F(RequestQueueTest, AMixRequestAppendsItsEntriesWithoutPublishing) {
    writeMix(rock + "/Friday.pla", {"One", "Two"});
    // The prefix selects the mix file of that name in the genre's folder, and its entries are
    // queued in place of the request itself.
    ASSERT_TRUE(AddRequest(dj(), "(mix) - Friday", "Rock", QString()));
    EXPECT_EQ(queuedNames(), (QStringList{"One", "Two"}));
    EXPECT_EQ(sv().arrPlaylist.at(1).path, rock + "/Two.mp3");
    expectBoxInStep();
    EXPECT_EQ(upcomingWrites(), 0);
}

TEST_F(RequestQueueTest, TheRequesterIsKeptWithEveryEntryOfTheRequestAndShown) {
    writeMix(rock + "/Friday.pla", {"One", "Two"});
    ASSERT_TRUE(AddRequest(dj(), "Blue Sky", "Rock", QString(), "Ann"));
    ASSERT_TRUE(AddRequest(dj(), "(mix) - Friday", "Rock", QString(), "Bo"));
    ASSERT_TRUE(AddRequest(dj(), "Quiet", "Rock", QString()));
    ASSERT_EQ(sv().intPlaylistCount(), 4);
    // Both entries of the mix carry the name given for the mix. The last request has no requester
    // and is shown without a suffix.
    const QStringList requesters = {"Ann", "Bo", "Bo", ""};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(sv().arrPlaylist.at(i).requester, requesters[i]) << i;
    RefreshPlaylist(dj());
    EXPECT_EQ(t.movie("swfController").writes("upcomingMusicVar").last(),
              "Blue Sky (for Ann)\rOne (for Bo)\rTwo (for Bo)\rQuiet\r");
}

TEST_F(RequestQueueTest, AFullQueueRefusesEveryRequestWithAMessage) {
    // The queue holds 1001 entries, numbered 0 to 1000.
    for (int i = 0; i < 1001; ++i)
        ASSERT_TRUE(
            AddRequest(dj(), QString::number(i), "Jazz", QStringLiteral("/m/%1.mp3").arg(i)));
    ASSERT_EQ(sv().intPlaylistCount(), 1001);
    // Gives the pick and the song choice a real file, so that the full queue is what stops them.
    addFile(rock, "Blue Sky.mp3");
    selectPick("Rock", {"Blue Sky"}, 0);

    // Three ways of adding are tried, and each must show its own message, which makes three
    // questions below.
    EXPECT_FALSE(AddRequest(dj(), "late", "Jazz", "/m/late.mp3"));
    lstPickList_DblClick(dj());
    EXPECT_EQ(ChooseSong(dj()), QString());

    const auto& questions = t.fakes().messageBox.questions();
    ASSERT_EQ(questions.size(), 3);
    for (const auto& question : questions) EXPECT_EQ(question.title, kPlaylistFullTitle);
    EXPECT_EQ(sv().intPlaylistCount(), 1001);
    EXPECT_EQ(sv().arrPlaylist.at(1000).name, "1000");
    // A refused pick must not raise the song's count.
    EXPECT_EQ(mostPicked(rock + "/Blue Sky.mp3"), QString());
    expectBoxInStep();

    // The entries move down by one, so the last name is now at 999. Reading a path past the end
    // gives an empty string.
    removeHead(dj());
    EXPECT_EQ(sv().intPlaylistCount(), 1000);
    EXPECT_EQ(sv().strNextTrackPath, "/m/1.mp3");
    EXPECT_EQ(sv().arrPlaylist.at(999).name, "1000");
    EXPECT_EQ(sv().arrPlaylist.pathAt(1000), QString());
    expectBoxInStep();
}

TEST_F(RequestQueueTest, APickQueuesTheRowCountsItAndPublishes) {
    writeMix(rock + "/Friday.pla", {"One", "Two"});
    // Search paths are filed one place above their list row: row 1 finds its folder in element 2.
    // Row 0 has none here.
    sv().arrSearchPaths[2] = QStringLiteral("/found/");
    sv().arrCDDrives[1] = {QStringLiteral("/media/cd/"), QStringLiteral("CD Drive 1 (E:)")};
    const struct {
        const char* name;
        QString genre;
        QStringList rows;
        int row;
        QString queuedName, queuedPath;
    } cases[] = {
        {"video row", "Rock", {"Blue Sky", "(video) - Clip"}, 1, "Clip", rock + "/Clip.mpg"},
        {"search result", "Search...", {"Miss", "Hit"}, 1, "Hit", "/found/Hit.mp3"},
        {"CD track", "CD Drive 1 (E:)", {"Track01"}, 0, "Track01", "/media/cd/Track01.cda"},
        {"unknown genre", "Jazz", {"Lost"}, 0, "Lost", "Lost.mp3"},
    };
    QString published;
    for (const auto& c : cases) {
        selectPick(c.genre, c.rows, c.row);
        // Hidden first, so the check below proves that the pick brings the list back.
        t.lstPickList.setVisible(false);
        lstPickList_DblClick(dj());
        const PlaylistEntry& entry = sv().arrPlaylist.at(sv().intPlaylistCount() - 1);
        EXPECT_EQ(entry.genre, c.genre) << c.name;
        EXPECT_EQ(entry.name, c.queuedName) << c.name;
        EXPECT_EQ(entry.path, c.queuedPath) << c.name;
        EXPECT_EQ(mostPicked(c.queuedPath), "1") << c.name;
        EXPECT_TRUE(t.lstPickList.Visible());
        // The queue is not emptied between cases, so the published text grows by one name each
        // time.
        published += c.queuedName + u'\r';
        EXPECT_EQ(upcoming(), published);
    }

    // The same path picked again must raise the stored count and not start a new one.
    selectPick("Rock", {"(video) - Clip"}, 0);
    lstPickList_DblClick(dj());
    EXPECT_EQ(mostPicked(rock + "/Clip.mpg"), "2");

    selectPick("Rock", {"(mix) - Friday"}, 0);
    lstPickList_DblClick(dj());
    // Five single songs come before the mix: four from the table and the second Clip. The mix file
    // itself gets no pick count.
    EXPECT_EQ(queuedNames().mid(5), (QStringList{"One", "Two"}));
    EXPECT_EQ(mostPicked(rock + "/Friday.pla"), QString());
    EXPECT_TRUE(upcoming().endsWith("Clip\rOne\rTwo\r"));
    expectBoxInStep();
}

TEST_F(RequestQueueTest, APickOfAScrollingRowUsesItsFullTextAndNoRowPicksNothing) {
    // The row shows text that has scrolled by two characters. Its path must be built from the
    // stored scroll text, which applies because the scroll index matches the picked row.
    selectPick("Rock", {"Blue Sky", "ong Name That Scrolls"}, 1);
    sv().intScrollIndex = 1;
    sv().blnScrollPickItem = true;
    sv().strScrollText = QStringLiteral("A Long Name That Scrolls");
    lstPickList_DblClick(dj());
    EXPECT_EQ(sv().arrPlaylist.at(0).path, rock + "/A Long Name That Scrolls.mp3");

    t.lstPickList.setListIndex(-1);
    lstPickList_DblClick(dj());
    EXPECT_EQ(sv().intPlaylistCount(), 1);
}

TEST_F(RequestQueueTest, TheCommandLinePickQueuesTheFileAndPreparesIt) {
    addFile(rock, "Blue Sky.mp3");
    addFile(rock, "Clip.MPG");
    writeMix(rock + "/Friday.pla", {"One", "Two"});
    const struct {
        QString commandLine;
        QStringList queued;
        QString next;
    } cases[] = {
        {'"' + rock + "/Blue Sky.mp3\"", {"Blue Sky"}, rock + "/Blue Sky.mp3"},
        {rock + "/Clip.MPG", {"Clip"}, rock + "/Clip.MPG"},
        {rock + "/Friday.pla", {"One", "Two"}, rock + "/One.mp3"},
    };
    for (const auto& c : cases) {
        sv().arrPlaylist.clear();
        t.lstPlayList.Clear();
        // This value makes the double-click handler take the command line instead of the selected
        // row. It is cleared during the call, so the next double click is an ordinary pick.
        sv().strAutoStart = QStringLiteral("AutoStart");
        sv().strCommandLine = c.commandLine;
        lstPickList_DblClick(dj());
        EXPECT_EQ(sv().strAutoStart, QString());
        EXPECT_EQ(queuedNames(), c.queued);
        EXPECT_EQ(sv().strNextTrackPath, c.next);
        // The genre comes from the folder that holds the file, since nothing is selected in the
        // genre list.
        EXPECT_EQ(sv().arrPlaylist.at(0).genre, "Rock");
        expectBoxInStep();
    }
    EXPECT_EQ(sv().arrPlaylist.at(0).path, rock + "/One.mp3");
    EXPECT_EQ(mostPicked(rock + "/Clip.MPG"), "1");
}

TEST_F(RequestQueueTest, RefreshPlaylistPublishesEveryNameFollowedByACarriageReturn) {
    RefreshPlaylist(dj());
    // An empty queue is published as well, as an empty string, so names shown earlier would be
    // cleared.
    EXPECT_EQ(t.movie("swfController").writes("upcomingMusicVar"), QStringList{QString()});
    queue({"/m/A.mp3", "/m/B.mp3", "/m/C.mp3"});
    RefreshPlaylist(dj());
    EXPECT_EQ(upcoming(), "A\rB\rC\r");
}

TEST_F(RequestQueueTest, SwitchSongMovesOneEntryAndPreparesANewHead) {
    // The entry is taken out and put in at the target position, so 0 to 3 gives 1, 2, 3, 0, 4. The
    // next track changes when the head does: 3 to 0 prepares 3, while 1 to 3 leaves it alone.
    // Equal positions and positions outside 0 to 4 change nothing.
    const struct {
        int from, to;
        QStringList order;
        QString next;
    } cases[] = {
        {3, 0, {"3", "0", "1", "2", "4"}, "/m/3.mp3"},
        {0, 1, {"1", "0", "2", "3", "4"}, "/m/1.mp3"},
        {0, 3, {"1", "2", "3", "0", "4"}, "/m/1.mp3"},
        {1, 3, {"0", "2", "3", "1", "4"}, "unchanged"},
        {4, 2, {"0", "1", "4", "2", "3"}, "unchanged"},
        {2, 2, {"0", "1", "2", "3", "4"}, "unchanged"},
        {0, -1, {"0", "1", "2", "3", "4"}, "unchanged"},
        {4, 5, {"0", "1", "2", "3", "4"}, "unchanged"},
        {7, 0, {"0", "1", "2", "3", "4"}, "unchanged"},
    };
    for (const auto& c : cases) {
        sv().arrPlaylist.clear();
        t.lstPlayList.Clear();
        queueFive();
        // A marker that no path can equal, which tells a next track left alone from one that was
        // prepared again.
        sv().strNextTrackPath = QStringLiteral("unchanged");
        SwitchSong(dj(), c.from, c.to);
        EXPECT_EQ(queuedNames(), c.order) << c.from << " to " << c.to;
        EXPECT_EQ(sv().strNextTrackPath, c.next) << c.from << " to " << c.to;
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(sv().arrPlaylist.at(i).path, "/m/" + c.order[i] + ".mp3");
        expectBoxInStep();
    }
}

TEST_F(RequestQueueTest, RemovingSelectedRowsTakesThemAllOutAndPreparesTheHead) {
    queueFive();
    // Rows 0, 1 and 3 are not adjacent, and rows move up as others leave. Entries 2 and 4 survive
    // only if each removal allows for that shift.
    t.lstPlayList.setSelected(0, true);
    t.lstPlayList.setSelected(1, true);
    t.lstPlayList.setSelected(3, true);
    t.lstPlayList.setListIndex(1);
    removeSelectedEntries(dj());
    EXPECT_EQ(queuedNames(), (QStringList{"2", "4"}));
    EXPECT_EQ(sv().arrPlaylist.pathAt(2), QString());
    EXPECT_EQ(sv().strNextTrackPath, "/m/2.mp3");
    EXPECT_EQ(t.lstPlayList.ListIndex(), 0);
    EXPECT_TRUE(t.lstPlayList.Selected(0));
    EXPECT_EQ(upcoming(), "2\r4\r");
    expectBoxInStep();

    t.lstPlayList.setSelected(0, false);
    t.lstPlayList.setSelected(1, true);
    removeSelectedEntries(dj());
    EXPECT_EQ(queuedNames(), QStringList{"2"});

    // Without a current row the call removes nothing, even though row 0 is selected.
    t.lstPlayList.setListIndex(-1);
    t.lstPlayList.setSelected(0, true);
    removeSelectedEntries(dj());
    EXPECT_EQ(queuedNames(), QStringList{"2"});
}

TEST_F(RequestQueueTest, RemovingTheLastEntryLetsTheChoiceFillTheQueue) {
    addFile(rock, "Blue Sky.mp3");
    SelectionTest::setDate(rock, folderDate());
    queue({"/m/A.mp3"});
    t.lstPlayList.setSelected(0, true);
    t.lstPlayList.setListIndex(0);
    // One genre with one song needs no file draw, so the script holds a genre draw and an
    // acceptance draw.
    random().script({0.0, 0.999});
    removeSelectedEntries(dj());
    EXPECT_EQ(queuedNames(), QStringList{"Blue Sky"});
    EXPECT_EQ(sv().strNextTrackPath, rock + "/Blue Sky.mp3");
    EXPECT_EQ(upcoming(), "Blue Sky\r");
    expectBoxInStep();
}

TEST_F(RequestQueueTest, RemovingTheHeadPreparesEntryOne) {
    queue({"/m/A.mp3", "/m/B.mp3", "/m/C.mp3"});
    removeHead(dj());
    EXPECT_EQ(queuedNames(), (QStringList{"B", "C"}));
    EXPECT_EQ(sv().strNextTrackPath, "/m/B.mp3");
    EXPECT_EQ(sv().intPlaylistCount(), 2);
    expectBoxInStep();
}

TEST_F(RequestQueueTest, SavingTheQueueWritesAMixOrReportsWhyItCannot) {
    queue({"/m/A.mp3", "/m/B.mp3"});
    savePlaylistAsMix(dj(), QStringLiteral("Party"));
    QFile file(t.appPath() + "/Mixes/Party.pla");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines =
        QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2);
    for (const QString& line : lines) {
        // Nine separators mean ten fields, the same layout that writeMix produces for loading.
        EXPECT_EQ(line.count(QStringLiteral("','")), 9);
        EXPECT_TRUE(line.endsWith(u'\''));
    }
    EXPECT_TRUE(t.fakes().messageBox.questions().isEmpty());

    // Joined to the Mixes folder, this name would lead one level up. It must be refused with a
    // message, and no file may appear there.
    savePlaylistAsMix(dj(), QStringLiteral("../Escape"));
    ASSERT_EQ(t.fakes().messageBox.questions().size(), 1);
    EXPECT_EQ(t.fakes().messageBox.questions()[0].title, "Save Playlist");
    EXPECT_FALSE(QFile::exists(t.appPath() + "/Escape.pla"));
}

}  // namespace
