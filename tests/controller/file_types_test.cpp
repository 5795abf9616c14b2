#include <QDir>

#include "controller/genre_browser.h"
#include "controller_fixture.h"
#include "core/file_kinds.h"
#include "core/settings_keys.h"
#include "library/folder_scan.h"
#include "library/mix_file.h"
#include "library/music_search.h"
#include "library/popularity.h"
#include "library/printable_playlist.h"
#include "selection/choose_song.h"
#include "selection/install_selection.h"
#include "selection/request_queue.h"
#include "settings/settings_store.h"

namespace {

// Every known song and video type, in lower and upper case, through every place that takes a
// music file: the folder scan, the genre browser, the search, the printable playlist, the
// automatic choice, the pick and a mix saved and loaded again. The queue always holds the
// file's own path.
TEST_F(ControllerTest, EveryKnownTypeIsFoundListedChosenQueuedAndKeptInMixes) {
    installSelection(dj);
    fillAgeBox(t.cboAge);
    for (const KnownType& type : kKnownTypes) {
        if (type.kind != FileKind::Audio && type.kind != FileKind::Video) continue;
        for (const QString& extension :
             {QString(type.extension), type.extension.toString().toUpper()}) {
            SCOPED_TRACE(extension.toStdString());
            const bool lowerCase = extension == QString(type.extension);
            const QString genre = QStringLiteral("Genre ") + extension;
            const QString folder = t.musicRoot() + u'/' + genre;
            const QString track = QStringLiteral("Nova - Sky ") + extension;
            const QString path = touch(folder, track + u'.' + extension);
            const bool video = type.kind == FileKind::Video;
            // Lists that take the exact extension show the prefix for lower-case videos only;
            // the genre browser takes any case.
            const QString shown =
                (video && lowerCase ? QStringLiteral("(video) - ") : QString()) + track;
            const QString browsed = (video ? QStringLiteral("(video) - ") : QString()) + track;

            EXPECT_EQ(trackName(path), track);
            EXPECT_EQ(displayName(path), shown);

            Search(dj, folder);
            EXPECT_EQ(t.store().ReadSetting(kAvailableFoldersSection, folder), genre);

            sv.varGenreFolders = {{folder, genre}};
            sv.varMusicFolders = {{folder, genre}};
            sv.intFolderCount = 1;
            t.cboGenres.Clear();
            t.cboGenres.AddItem(genre);
            t.cboGenres.setListIndex(0);
            cboGenres_Click(dj);
            EXPECT_EQ(t.lstPickList.items(), QStringList{browsed});

            t.txtSearchMusic.setText(QStringLiteral("sky"));
            SearchMusic(dj);
            EXPECT_EQ(t.lstPickList.items(), QStringList{shown});

            EXPECT_TRUE(printablePlaylistText(dj).contains(QStringLiteral("\r\n") + shown +
                                                           QStringLiteral("\r\n")));

            sv.arrPlaylist.clear();
            t.lstPlayList.Clear();
            t.fakes().random.script({0.0, 0.999});
            EXPECT_EQ(ChooseSong(dj), path);
            ASSERT_EQ(sv.intPlaylistCount(), 1);
            EXPECT_EQ(sv.arrPlaylist.at(0).name, track);
            EXPECT_EQ(sv.arrPlaylist.at(0).path, path);

            cboGenres_Click(dj);
            t.lstPickList.setListIndex(0);
            lstPickList_DblClick(dj);
            ASSERT_EQ(sv.intPlaylistCount(), 2);
            EXPECT_EQ(sv.arrPlaylist.at(1).path, path);

            SaveMix(dj, genre);
            sv.arrPlaylist.clear();
            t.lstPlayList.Clear();
            LoadMix(dj, mixFilePath(dj, genre));
            ASSERT_EQ(sv.intPlaylistCount(), 2);
            EXPECT_EQ(sv.arrPlaylist.at(0).path, path);
            EXPECT_EQ(sv.arrPlaylist.at(1).path, path);
        }
    }
    EXPECT_TRUE(t.fakes().errorLog.entries().isEmpty());
}

}  // namespace
