/*
 * Runs the show on fake hosts for 500 tracks and checks that the automatic choice keeps an artist
 * from returning within five tracks. The music tree and the settings are written first, then
 * selection and playback are installed, the main form is loaded and PlayTrack starts the first
 * song. After that each loop turn advances the hosts and calls the timer handler, and a changed
 * current path counts as a new track.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "app/show_timer.h"
#include "app/startup.h"
#include "core/settings_keys.h"
#include "playback/deck.h"
#include "selection/choose_song.h"
#include "selection/install_selection.h"
#include "settings/settings_store.h"
#include "support/test_engine.h"

namespace {

// 500 tracks of the whole show on the virtual clock over 20 artists, each with songs in every
// genre, with the artists of the last five tracks kept apart.
TEST(ArtistSeparationRun, NoArtistPlaysWithinFiveTracksOfItself) {
    constexpr int kArtists = 20;
    constexpr int kSeparation = 5;
    TestEngine t;
    Engine& dj = t.dj();
    sharedVariables& sv = t.sv();
    for (int g = 0; g < 5; ++g) {
        const QString genre = QStringLiteral("Genre %1").arg(g);
        const QString folder = t.musicRoot() + u'/' + genre;
        QDir().mkpath(folder);
        // Each artist gets 5 songs in each of 5 genres, so 20 artists make 500 files.
        for (int a = 0; a < kArtists; ++a) {
            for (int s = 0; s < 5; ++s)
                QFile(folder + QStringLiteral("/Artist %1 - Song %2-%3.mp3").arg(a).arg(g).arg(s))
                    .open(QIODevice::WriteOnly);
        }
        t.store().WriteSetting(kFoldersSection, folder, genre);
    }
    t.store().WriteSetting(kSettingsSection, kArtistSeparationKey, QString::number(kSeparation));
    for (const char* name : {"ctlPlayer", "ctlPlayer2"})
        t.player(QLatin1String(name)).setNextDuration(25);
    installSelection(dj);
    installPlayback(dj);
    frmMainDJ_Load(dj);

    PlayTrack(dj);
    QStringList artists{trackArtist(sv.strCurrentTrackPath)};
    QString playing = sv.strCurrentTrackPath;
    // The limit of 2,500,000 turns ends a stalled show, and the size check below then fails
    // instead of the test hanging.
    for (long n = 0; n < 500 * 5000L && artists.size() < 500; ++n) {
        t.hosts().advance();
        DJTimer_Timer(dj);
        if (sv.strCurrentTrackPath != playing) {
            playing = sv.strCurrentTrackPath;
            artists << trackArtist(playing);
        }
    }
    ASSERT_EQ(artists.size(), 500);
    for (qsizetype i = 0; i < artists.size(); ++i) {
        ASSERT_FALSE(artists[i].isEmpty()) << i;
        // The second condition stops at the start of the list: track 2 is compared with tracks 1
        // and 0.
        for (qsizetype back = 1; back <= kSeparation && back <= i; ++back)
            ASSERT_NE(artists[i], artists[i - back]) << "track " << i << " and " << i - back;
    }
    EXPECT_TRUE(t.fakes().errorLog.entries().isEmpty())
        << t.fakes().errorLog.entries().join(u'\n').toStdString();
}

}  // namespace
