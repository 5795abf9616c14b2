/*
 * Plays 200 tracks in a row on the virtual clock to check that selection, preparation and playback
 * keep working together over a long show. After the set-up, each loop turn advances the fake hosts
 * and calls the timer handler, and a new current path is recorded as a started track. The error
 * log must still be empty at the end.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "app/show_timer.h"
#include "app/startup.h"
#include "playback/deck.h"
#include "selection/install_selection.h"
#include "support/test_engine.h"

namespace {

// The whole show on the virtual clock: start-up on a small music tree, then the automatic
// choice, next-track preparation, the deck and the cross-fade for 200 tracks in a row.
TEST(ShowRun, TwoHundredTracksBackToBackWithTheAutomaticChoice) {
    TestEngine t;
    Engine& dj = t.dj();
    sharedVariables& sv = t.sv();
    for (const char* genre : {"Rock", "Jazz", "Disco"}) {
        const QString folder = t.musicRoot() + QLatin1Char('/') + QLatin1String(genre);
        QDir().mkpath(folder);
        for (int i = 0; i < 80; ++i)
            QFile(folder +
                  QStringLiteral("/%1 Band - Song %2.mp3").arg(QLatin1String(genre)).arg(i))
                .open(QIODevice::WriteOnly);
        t.store().WriteSetting(QStringLiteral("Folders"), folder, QLatin1String(genre));
    }
    // Both decks get the same short length, since the show plays on either of them.
    for (const char* name : {"ctlPlayer", "ctlPlayer2"})
        t.player(QLatin1String(name)).setNextDuration(25);
    installSelection(dj);
    installPlayback(dj);
    frmMainDJ_Load(dj);
    ASSERT_EQ(sv.intFolderCount, 4) << "three genres and the mix folder";

    PlayTrack(dj);
    QStringList started{sv.strCurrentTrackPath};
    int maxQueue = sv.intPlaylistCount();
    // At most 200,000 turns are made, 1000 for each track on average, so a show that stops fails
    // the count below.
    for (int n = 0; n < 200 * 1000 && started.size() < 200; ++n) {
        t.hosts().advance();
        DJTimer_Timer(dj);
        if (started.last() != sv.strCurrentTrackPath) {
            started << sv.strCurrentTrackPath;
            // At the turn a track becomes current, the current player must already be playing that
            // same file.
            ASSERT_EQ(dj.objCurrentPlayer->PlayState(), MediaPlayer::kPlaying) << n;
            ASSERT_EQ(dj.objCurrentPlayer->FileName(), sv.strCurrentTrackPath) << n;
        }
        maxQueue = std::max(maxQueue, sv.intPlaylistCount());
    }
    EXPECT_EQ(started.size(), 200);
    EXPECT_FALSE(started.contains(QString()));
    // More than 20 of 200 tracks for each genre shows that the choice does not settle on one
    // folder.
    for (const char* genre : {"/Rock/", "/Jazz/", "/Disco/"})
        EXPECT_GT(started.filter(QLatin1String(genre)).size(), 20) << genre;
    EXPECT_LE(maxQueue, 1);
    EXPECT_TRUE(t.fakes().errorLog.entries().isEmpty())
        << t.fakes().errorLog.entries().join(QLatin1Char('\n')).toStdString();
}

}  // namespace
