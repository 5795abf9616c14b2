/*
 * Starts a whole program on fake hosts with a file named on its command line and checks what
 * becomes of that name. Each test builds the program, calls start and raises the splash movie's
 * swfStart command, which loads the stage. A name that is a track is queued, prepared and played
 * during that command; one that is not leaves the rest of the start as it was.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "app/program.h"
#include "settings/settings_store.h"
#include "support/fake_hosts.h"
#include "support/fake_platform.h"

namespace {

// The program started with a song named on its command line, on fake hosts.
struct SongOnTheCommandLine {
    // The order of these members matters: the song's path is built from dir, and make uses dir,
    // song, fakes and hosts. Destruction runs the other way, so the program goes before the hosts
    // and the folder it works with.
    QTemporaryDir dir;
    const QString song = dir.filePath(QStringLiteral("Music/Rock/Nova - Blue Sky.mp3"));
    FakePlatform fakes;
    FakeHostFactory hosts;
    std::unique_ptr<Program> program = make();

    std::unique_ptr<Program> make() {
        QDir().mkpath(dir.filePath(QStringLiteral("Music/Rock")));
        // Opening the file for writing creates it with no content; its path alone carries the
        // genre folder, the artist and the title.
        QFile(song).open(QIODevice::WriteOnly);
        return std::make_unique<Program>(
            std::make_unique<SettingsStore>(dir.filePath(QStringLiteral("settings.sqlite3"))),
            hosts, fakes.platform(), dir.path(), '"' + song + '"');
    }
};

TEST(CommandLineStart, TheNamedFileIsQueuedPreparedAndPlayedBeforeTheSplashCloses) {
    SongOnTheCommandLine f;
    Program& program = *f.program;
    FakeHostFactory& hosts = f.hosts;
    const QString& song = f.song;
    Engine& dj = program.engine();
    bool splashShownAtPlay = false;
    int plays = 0;
    // This replaces the procedure before the start, so the play is counted and no player is
    // started. The splash is looked at inside the call because it is already hidden once raise
    // returns.
    dj.procedures.PlayTrack = [&] {
        ++plays;
        splashShownAtPlay = dj.windows.frmSplash->Visible();
    };
    program.start();
    hosts.movie(QStringLiteral("swfSplash"))->raise(QStringLiteral("swfStart"));

    ASSERT_TRUE(program.stageLoaded());
    EXPECT_EQ(plays, 1);
    EXPECT_TRUE(splashShownAtPlay);
    // The name is used up by the start and does not stay behind to be started again.
    EXPECT_EQ(dj.sv.strAutoStart, QString());
    EXPECT_EQ(dj.sv.intPlaylistCount(), 1);
    EXPECT_EQ(dj.sv.arrPlaylist.at(0).genre, "Rock");
    EXPECT_EQ(dj.sv.arrPlaylist.at(0).path, song);
    EXPECT_EQ(dj.sv.strNextTrackPath, song);
    EXPECT_EQ(dj.sv.strNextArtist, "Nova");
    EXPECT_EQ(hosts.movie(QStringLiteral("swfController"))
                  ->GetVariable(QStringLiteral("upcomingMusicVar")),
              "Nova - Blue Sky\r");
    EXPECT_FALSE(dj.windows.frmSplash->Visible());
}

// Nothing on the controller was pressed: its face learns of the song playing from the deck.
TEST(CommandLineStart, TheControllerShowsTheNamedSongPlaying) {
    SongOnTheCommandLine f;
    Program& program = *f.program;
    FakeHostFactory& hosts = f.hosts;
    const QString& song = f.song;
    // The length is set on both players before the start, as the song begins to play within the
    // splash command.
    for (const char* name : {"ctlPlayer", "ctlPlayer2"})
        hosts.player(QLatin1String(name))->setNextDuration(60);
    program.start();
    hosts.movie(QStringLiteral("swfSplash"))->raise(QStringLiteral("swfStart"));

    const Engine& dj = program.engine();
    ASSERT_EQ(dj.sv.strCurrentTrackPath, song);
    ASSERT_EQ(dj.objCurrentPlayer->PlayState(), MediaPlayer::kPlaying);
    EXPECT_EQ(hosts.movie(QStringLiteral("swfController"))->GetVariable(QStringLiteral("stateVar")),
              "Playing");
}

TEST(CommandLineStart, ANameThatIsNoTrackSkipsOnlyTheAutoStart) {
    QTemporaryDir dir;
    FakePlatform fakes;
    FakeHostFactory hosts;
    // The fixture above always names an existing song, so this program is built by hand with a
    // short quoted name that is no track.
    Program program(
        std::make_unique<SettingsStore>(dir.filePath(QStringLiteral("settings.sqlite3"))), hosts,
        fakes.platform(), dir.path(), QStringLiteral("\"ab\""));
    int plays = 0;
    program.engine().procedures.PlayTrack = [&] { ++plays; };
    program.start();
    hosts.movie(QStringLiteral("swfSplash"))->raise(QStringLiteral("swfStart"));
    EXPECT_EQ(plays, 0);
    EXPECT_EQ(program.engine().sv.intPlaylistCount(), 0);
    EXPECT_FALSE(program.engine().windows.frmSplash->Visible());
    // The running timer shows that the start went on past the refused name to its end.
    EXPECT_TRUE(program.engine().DJTimer.isActive());
}

}  // namespace
