/*
 * Runs the program from the splash to the exit on fake movies, players and drives, and checks the
 * windows, engine state and stored settings that result. A test acts as the user by raising
 * commands on a named fake movie, then reads the engine for the effect. Tests about a later start
 * destroy the first program and start another on the same settings file, so what passes between
 * them goes through that file. An exit takes two steps: a close command requests it, and the next
 * tick carries it out. Tests that touch the desktop's music folder replace the home folder before
 * starting, since the start looks there.
 */
#include "app/startup.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>

#include "app/forms/frm_console1.h"
#include "app/forms/frm_controller.h"
#include "app/forms/frm_modal.h"
#include "app/program.h"
#include "core/settings_keys.h"
#include "settings/presets.h"
#include "settings/settings_store.h"
#include "support/fake_hosts.h"
#include "support/fake_platform.h"

namespace {

// Starts whole programs on fakes, one after the other, on the same store and program folder.
class ProgramStart : public ::testing::Test {
protected:
    // Returns a program that is already past its splash: start() brings the splash up, and the
    // swfStart raised after it loads the stage. Tests can therefore look at windows and engine
    // state straight away.
    std::unique_ptr<Program> start(const QString& commandLine = {}, bool stage = false) {
        auto program = std::make_unique<Program>(
            std::make_unique<SettingsStore>(m_dir.filePath(QStringLiteral("settings.sqlite3"))),
            m_hosts, m_fakes.platform(), m_dir.path(), commandLine);
        // The exit callback only counts, so a test can see that an exit was carried out while the
        // program object is still there to inspect.
        program->setOnExit([this] { ++m_exits; });
        // Has to be set before start() and the splash command, because the stage is loaded by the
        // time this helper returns.
        program->engine().stageAtStart = stage;
        program->start();
        m_hosts.movie(QStringLiteral("swfSplash"))->raise(QStringLiteral("swfStart"));
        return program;
    }
    // Opens the same file the program uses, to prepare settings before a start or read them after
    // an exit. Callers hold it in a short scope or a temporary, so it is closed again before the
    // next program opens the file.
    SettingsStore openStore() {
        return SettingsStore(m_dir.filePath(QStringLiteral("settings.sqlite3")));
    }

    // Declared first and so destroyed last: the folder with the settings file outlives the fakes,
    // and programs local to a test are gone before either.
    QTemporaryDir m_dir;
    FakePlatform m_fakes;
    FakeHostFactory m_hosts;
    int m_exits = 0;
};

// The store is empty here, so no music location is set. That makes the start bring up the question
// about music locations and leave stage and controller hidden.
TEST_F(ProgramStart, AFirstStartHidesTheStageAndAsksForMusicLocations) {
    auto program = start();
    Engine& dj = program->engine();
    // An assertion that ends the test, since the windows and players read below depend on a loaded
    // stage.
    ASSERT_TRUE(program->stageLoaded());
    EXPECT_FALSE(dj.windows.frmMainDJ->Visible());
    EXPECT_FALSE(dj.windows.frmController->Visible());
    EXPECT_FALSE(dj.windows.frmSplash->Visible());
    EXPECT_EQ(dj.windows.frmController->Left(), 550);
    EXPECT_EQ(dj.windows.frmController->Top(), 4625);

    FakeMovieHost& modal = *m_hosts.movie(QStringLiteral("swfModal"));
    EXPECT_TRUE(dj.windows.frmModal->Visible());
    EXPECT_TRUE(modal.Movie().endsWith(QStringLiteral("/GroozaMessage.swf")));
    EXPECT_EQ(modal.GetVariable(QStringLiteral("txtTitle")), "Music Locations");
    EXPECT_EQ(modal.GetVariable(QStringLiteral("txtMainText")),
              "You do not currently have any Music Locations set.  Click 'OK' the set your "
              "Music Locations.");
    EXPECT_FALSE(dj.controls.txtSaveText->Visible());
    EXPECT_EQ(dj.modalTitle, "Music Locations");

    EXPECT_TRUE(dj.DJTimer.isActive());
    EXPECT_EQ(dj.DJTimer.interval(), 10);
    EXPECT_EQ(dj.sv.intIdlePeriodTicks, 200);
    // Positions are in twips, 15 to a pixel, on a screen of 1024 by 768. The top is 11520 - 3900 =
    // 7620. The hidden left is 15360 - 225 = 15135, which leaves 15 pixels in view, and the shown
    // left is 15360 - 10830 = 4530.
    EXPECT_EQ(dj.sv.intControllerTop, 768 * 15 - 3900);
    EXPECT_EQ(dj.sv.intControllerHiddenLeft, 1024 * 15 - 225);
    EXPECT_EQ(dj.sv.intControllerShownLeft, 1024 * 15 - 10830) << "the whole controller in view";
    EXPECT_EQ(dj.sv.strControllerVolume, "48.6");
    EXPECT_EQ(dj.sv.intCurrentVolume, -200);
    EXPECT_EQ(dj.objCurrentPlayer, dj.players.ctlPlayer);
    EXPECT_EQ(m_hosts.player(QStringLiteral("ctlPlayer3"))->Volume(), -1700);
    EXPECT_EQ(m_hosts.movie(QStringLiteral("swfController"))->backgroundColor(), 606060);
    EXPECT_TRUE(
        m_hosts.movie(QStringLiteral("swfController"))->Movie().endsWith("/largeplayer.swf"));
    EXPECT_FALSE(program->store()
                     .ReadSetting(QStringLiteral("Operating System"), QStringLiteral("Version"))
                     .isEmpty());
}

// Two programs run in turn on one settings file. The first ends with the stage flag set, and the
// second must read that flag back and open with the stage, the marquee and the docked controller.
TEST_F(ProgramStart, AnExitWithTheStageShownStartsNextTimeWithTheStageAndTheDock) {
    {
        auto program = start();
        Engine& dj = program->engine();
        dj.sv.blnShowDJ = true;
        // Closing the controller only sets the quit request. The timer stops, and the exit
        // callback runs, in the tick that follows, so a test that closes without ticking would
        // still count no exit.
        program->frmController().close();
        EXPECT_TRUE(dj.sv.blnQuitRequested);
        dj.tick();
        EXPECT_EQ(m_exits, 1);
        EXPECT_FALSE(dj.DJTimer.isActive());
        EXPECT_EQ(
            program->store().ReadSetting(QStringLiteral("Settings"), QStringLiteral("ShowDJ")),
            "1");
    }
    auto program = start();
    Engine& dj = program->engine();
    EXPECT_TRUE(dj.sv.blnShowDJ);
    EXPECT_TRUE(dj.windows.frmMainDJ->Visible());
    EXPECT_TRUE(dj.windows.frmMarquee->Visible());
    // The marquee sits at 15360 - 3500 = 11860 from the left. The controller's top is 11520 - 3375
    // = 8145, and the marquee's is 1100 twips higher, at 7045.
    EXPECT_EQ(dj.windows.frmMarquee->Left(), 1024 * 15 - 3500);
    EXPECT_EQ(dj.windows.frmMarquee->Top(), 768 * 15 - 225 * 15 - 1100)
        << "standing on the docked controller";
    EXPECT_EQ(dj.windows.frmController->Left(), dj.sv.intControllerHiddenLeft);
    EXPECT_EQ(dj.windows.frmController->Top(), 768 * 15 - 225 * 15);
    EXPECT_TRUE(dj.windows.frmController->TopMost());
    // The controller waits at its hidden position with the slide requested but not finished. No
    // tick has run since this start, so it has not moved yet.
    EXPECT_TRUE(dj.sv.blnControllerSlideIn);
    EXPECT_FALSE(dj.sv.blnControllerFloating);
    EXPECT_FALSE(dj.sv.blnControllerSlideDone);
}

// The first program exits with the stage hidden, which would keep it hidden next time. Setting
// stageAtStart has to win over that stored choice.
TEST_F(ProgramStart, AskedForTheStageAStartShowsItWhateverTheLastShowLeft) {
    {
        auto program = start();
        EXPECT_FALSE(program->engine().windows.frmMainDJ->Visible());
        program->frmController().close();
        program->engine().tick();
    }
    auto program = start({}, true);
    Engine& dj = program->engine();
    EXPECT_TRUE(dj.sv.blnShowDJ);
    EXPECT_TRUE(dj.windows.frmMainDJ->Visible());
    EXPECT_TRUE(dj.windows.frmMarquee->Visible());
}

// Writes values that differ from the start values, then checks that a start puts them back:
// SetExtended goes from 1 to 0, ZibDefault from 0 to 1, and the preset text replaces the x.
TEST_F(ProgramStart, EveryStartRestoresTheStartValuesOfTheStore) {
    {
        SettingsStore store = openStore();
        store.WriteSetting(QStringLiteral("Settings"), QStringLiteral("SetExtended"), "1");
        store.WriteSetting(QStringLiteral("Character Animations"), QStringLiteral("ZibDefault"),
                           "0");
        store.WriteSetting(QStringLiteral("DJProfiles"), QStringLiteral("DJ Grooza Classic"), "x");
        store.WriteSetting(QStringLiteral("Settings"), QStringLiteral("SetExplicit"), "0");
    }
    auto program = start();
    SettingsStore& store = program->store();
    EXPECT_EQ(store.ReadSetting(QStringLiteral("Settings"), QStringLiteral("SetExtended")), "0");
    EXPECT_EQ(
        store.ReadSetting(QStringLiteral("Character Animations"), QStringLiteral("ZibDefault")),
        "1");
    EXPECT_EQ(store.ReadSetting(QStringLiteral("DJProfiles"), QStringLiteral("DJ Grooza Classic")),
              classicPresetText());
    // The stored SetExplicit of 0 shows up as a filter that is off.
    EXPECT_FALSE(program->engine().sv.blnFilterExplicit);
    // The engine's own list holds the restored 1 and not the 0 written above, so it must be filled
    // from the store after the start values are back, or be updated with them.
    EXPECT_EQ(program->engine().sv.arrAnimations, SettingList({{"ZibDefault", "1"}}));
}

// Builds the program by hand because the start() helper raises swfStart itself, which would load
// the stage before the other commands could be tried.
TEST_F(ProgramStart, OnlyTheStartCommandsOfTheSplashLoadTheStage) {
    auto program = std::make_unique<Program>(
        std::make_unique<SettingsStore>(m_dir.filePath(QStringLiteral("s.sqlite3"))), m_hosts,
        m_fakes.platform(), m_dir.path());
    program->start();
    FakeMovieHost& splash = *m_hosts.movie(QStringLiteral("swfSplash"));
    EXPECT_TRUE(splash.Movie().endsWith(QStringLiteral("DJGraphics/Splash-Startup.swf")));
    // The splash is wider than the screen by 75 pixels on both sides: it starts at -1125 and is
    // 15360 + 2250 = 17610 wide, so it ends at 16485, which is 1125 past the right edge.
    EXPECT_EQ(splash.Width(), 1024 * 15 + 150 * 15);
    EXPECT_EQ(splash.Left(), -75 * 15);
    // Neither a shortened name nor one in the wrong case may load the stage; command names are
    // matched exactly.
    splash.raise(QStringLiteral("start"));
    splash.raise(QStringLiteral("swfstart"));
    EXPECT_FALSE(program->stageLoaded());
    splash.raise(QStringLiteral("StartNow"));
    EXPECT_TRUE(program->stageLoaded());
    // Once the stage is loaded the splash lets go of its movie.
    EXPECT_TRUE(splash.Movie().isEmpty());
}

TEST_F(ProgramStart, CdDrivesFillTheTableFromRowOne) {
    // The drives must be in place before the start, which reads them into the table.
    m_fakes.drives.setDrives({{QStringLiteral("/media/cdrom0/"), QStringLiteral("D")},
                              {QStringLiteral("/media/cdrom1/"), QStringLiteral("F")}});
    auto program = start();
    const auto& drives = program->engine().sv.arrCDDrives;
    // Row 0 stays empty so that the row number equals the number in the drive's name: row 2 holds
    // CD Drive 2, with the letter F taken from the drive itself.
    EXPECT_TRUE(drives[0].name.isEmpty());
    EXPECT_EQ(drives[1].rootPath, "/media/cdrom0/");
    EXPECT_EQ(drives[1].name, "CD Drive 1 (D:)");
    EXPECT_EQ(drives[2].name, "CD Drive 2 (F:)");
}

// A tree of genre folders of three short mp3 files each, as the folder browser will offer it.
QStringList makeMusicTree(const QString& root,
                          std::initializer_list<const char*> genres = {"Rock", "Jazz", "Talk"}) {
    QStringList files;
    for (const char* genre : genres) {
        const QString folder = root + u'/' + QLatin1String(genre);
        QDir().mkpath(folder);
        for (int i = 1; i <= 3; ++i) {
            const QString file =
                folder + QStringLiteral("/%1 Band - Song %2.mp3").arg(QLatin1String(genre)).arg(i);
            // QFile::copy needs the folder to exist and does not overwrite, so the path is made
            // first and callers pass a root without these files. For Rock the first copy is named
            // Rock Band - Song 1.mp3.
            QFile::copy(QStringLiteral(DJ_TEST_DATA_DIR "/untagged.mp3"), file);
            files << file;
        }
    }
    return files;
}

// Joins the entries into one text so that a single comparison covers content, count and order, as
// in Jazz|Rock|Search...
std::string comboItems(const ComboBox& box) {
    QStringList items;
    for (int i = 0; i < box.ListCount(); ++i) items << box.List(i);
    return items.join(u'|').toStdString();
}

// Gives the first matching row, or -1 when there is none. Callers must check for -1 before using
// the row, because QListWidget::item returns null for it.
int rowEndingWith(QListWidget& list, const QString& end) {
    for (int i = 0; i < list.count(); ++i)
        if (list.item(i)->text().endsWith(end)) return i;
    return -1;
}

// The whole first start as a user goes through it, then the start after it on the same store.
TEST_F(ProgramStart, AFirstStartSetsItsMusicLocationsPlaysAndTheNextStartRestoresThem) {
    QTemporaryDir music;
    const QStringList files = makeMusicTree(music.path());
    // The answer of the folder browser is set in advance; the click on the add button further down
    // receives it without a dialog.
    m_fakes.folderBrowser.choose(music.path());
    const QString rock = music.filePath(QStringLiteral("Rock"));
    const QString jazz = music.filePath(QStringLiteral("Jazz"));
    {
        auto program = start();
        Engine& dj = program->engine();
        ASSERT_TRUE(dj.windows.frmModal->Visible());
        // OK closes the question and opens the console on its music page, not on the page with the
        // DJ list.
        m_hosts.movie(QStringLiteral("swfModal"))->raise(QStringLiteral("OK"));
        EXPECT_FALSE(dj.windows.frmModal->Visible());

        FrmConsole1& console = program->frmConsole1();
        ASSERT_TRUE(dj.windows.frmConsole1->Visible());
        EXPECT_TRUE(m_hosts.movie(QStringLiteral("swfConsole"))
                        ->Movie()
                        .endsWith(QStringLiteral("DJGraphics/GroozaMusicPanel.swf")));
        EXPECT_TRUE(console.lstMusicLocations->Visible());
        EXPECT_FALSE(console.lstDJValues->Visible());

        console.cmdAddLocation->widget()->click();
        QListWidget& locations = *console.lstMusicLocations->widget();
        // One row for each genre folder, and none for the root that was chosen. Only Rock and Jazz
        // are ticked below, so Talk shows what happens to a folder left out.
        ASSERT_EQ(locations.count(), 3);
        for (const char* genre : {"/Rock", "/Jazz"}) {
            const int row = rowEndingWith(locations, QLatin1String(genre));
            ASSERT_GE(row, 0) << genre;
            locations.item(row)->setCheckState(Qt::Checked);
        }
        m_hosts.movie(QStringLiteral("swfConsole"))->raise(QStringLiteral("swfClose"));

        EXPECT_FALSE(dj.windows.frmConsole1->Visible());
        EXPECT_TRUE(dj.windows.frmController->Visible());
        // The genres come in alphabetical order although Rock was made before Jazz, with the
        // search entry last. Talk is missing because it was not ticked.
        EXPECT_EQ(comboItems(*dj.controls.cboGenres), "Jazz|Rock|Search...");

        m_hosts.movie(QStringLiteral("swfController"))->raise(QStringLiteral("swfPlay"));
        // Which song plays is left open: it may be any of the six files of the two ticked folders,
        // but none from Talk.
        const QString playing = dj.objCurrentPlayer->FileName();
        EXPECT_TRUE(files.contains(playing)) << playing.toStdString();
        EXPECT_FALSE(playing.contains(QStringLiteral("/Talk/"))) << playing.toStdString();
        EXPECT_EQ(dj.objCurrentPlayer->PlayState(), MediaPlayer::kPlaying);

        m_hosts.movie(QStringLiteral("swfController"))->raise(QStringLiteral("swfClose"));
        dj.tick();
        EXPECT_EQ(m_exits, 1);
    }
    // Read only after the block has destroyed the program, so this is what the exit left in the
    // file. A row pairs the folder's path with its genre name.
    const auto folders = openStore().ListSettings(kFoldersSection);
    EXPECT_TRUE(folders.contains({rock, QStringLiteral("Rock")}));
    EXPECT_TRUE(folders.contains({jazz, QStringLiteral("Jazz")}));

    auto program = start();
    Engine& dj = program->engine();
    EXPECT_FALSE(dj.windows.frmModal->Visible());
    EXPECT_TRUE(dj.windows.frmController->Visible());
    EXPECT_EQ(comboItems(*dj.controls.cboGenres), "Jazz|Rock|Search...");
    m_hosts.movie(QStringLiteral("swfController"))->raise(QStringLiteral("swfOptions"));
    QListWidget& locations = *program->frmConsole1().lstMusicLocations->widget();
    // Talk is still listed after the restart, only unticked: the store remembers the folders found
    // apart from the folders chosen.
    ASSERT_EQ(locations.count(), 3);
    for (int i = 0; i < locations.count(); ++i)
        EXPECT_EQ(locations.item(i)->checkState() == Qt::Checked,
                  !locations.item(i)->text().endsWith(QStringLiteral("/Talk")))
            << locations.item(i)->text().toStdString();
}

// The user's home for one test: HOME and XDG_CONFIG_HOME point into a folder of the test's
// own, whose user-dirs.dirs (when given) names the desktop's folders, as xdg-user-dirs writes it.
class FakeHome {
public:
    // The old values are saved by the initializers, before the body replaces them. Create this
    // object before the program starts; as a local declared earlier it also outlives the program.
    explicit FakeHome(const QString& userDirs = {})
        : m_savedHome(qgetenv("HOME")), m_savedConfig(qgetenv("XDG_CONFIG_HOME")) {
        qputenv("HOME", m_dir.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", path(QStringLiteral(".config")).toUtf8());
        QDir().mkpath(path(QStringLiteral(".config")));
        // Without a text the configuration folder exists but holds no user-dirs.dirs, as on a
        // desktop that names no folders.
        if (userDirs.isEmpty()) return;
        QFile file(path(QStringLiteral(".config/user-dirs.dirs")));
        if (file.open(QIODevice::WriteOnly)) file.write(userDirs.toUtf8());
    }
    // The environment belongs to the whole process, so the old values are put back for the tests
    // that run later.
    ~FakeHome() {
        qputenv("HOME", m_savedHome);
        qputenv("XDG_CONFIG_HOME", m_savedConfig);
    }
    QString path(const QString& relative) const { return m_dir.filePath(relative); }

private:
    QTemporaryDir m_dir;
    QByteArray m_savedHome, m_savedConfig;
};

// The full paths of the music page's entries in `state`, sorted.
QStringList listed(Program& program, Qt::CheckState state) {
    QStringList paths;
    const QListWidget& list = *program.frmConsole1().lstMusicLocations->widget();
    // Row i of the list and arrLocationPaths[i] describe the same folder, so the tick is read from
    // one and the path from the other. The rows may come in any order, as the result is sorted.
    for (int i = 0; i < list.count(); ++i)
        if (list.item(i)->checkState() == state)
            paths << program.engine().sv.arrLocationPaths[static_cast<size_t>(i)];
    paths.sort();
    return paths;
}

TEST_F(ProgramStart, AFirstStartOffersTheDesktopsMusicFolderTickedOnTheMusicPage) {
    FakeHome home(QStringLiteral("XDG_MUSIC_DIR=\"$HOME/Musik\"\n"));
    const QString musik = home.path(QStringLiteral("Musik"));
    makeMusicTree(musik, {"House", "Funk"});
    // Covers holds a text file but no song, so it must not turn up among the entries.
    QDir().mkpath(musik + QStringLiteral("/Covers"));
    QFile(musik + QStringLiteral("/Covers/notes.txt")).open(QIODevice::WriteOnly);
    // The music folder of a desktop in English is not the one this desktop names, and a folder
    // found before whose name begins like it lies outside it.
    makeMusicTree(home.path(QStringLiteral("Music")), {"Talk"});
    const QString clips = home.path(QStringLiteral("Musikvideos/Clips"));
    makeMusicTree(home.path(QStringLiteral("Musikvideos")), {"Clips"});
    // Stored as a folder found but not as one chosen, so it is expected in the list without a
    // tick.
    openStore().WriteSetting(kAvailableFoldersSection, clips, QStringLiteral("Clips"));

    auto program = start();
    Engine& dj = program->engine();
    ASSERT_TRUE(dj.windows.frmModal->Visible());
    m_hosts.movie(QStringLiteral("swfModal"))->raise(QStringLiteral("OK"));
    ASSERT_TRUE(dj.windows.frmConsole1->Visible());
    // The two song folders are ticked without any click by the user, and closing the page is
    // enough to store them as music locations.
    EXPECT_EQ(listed(*program, Qt::Checked),
              QStringList({musik + QStringLiteral("/Funk"), musik + QStringLiteral("/House")}));
    EXPECT_EQ(listed(*program, Qt::Unchecked), QStringList({clips}));

    m_hosts.movie(QStringLiteral("swfConsole"))->raise(QStringLiteral("swfClose"));
    EXPECT_TRUE(dj.windows.frmController->Visible());
    EXPECT_EQ(comboItems(*dj.controls.cboGenres), "Funk|House|Search...");
    const auto folders = program->store().ListSettings(kFoldersSection);
    EXPECT_TRUE(folders.contains({musik + QStringLiteral("/House"), QStringLiteral("House")}));
    EXPECT_TRUE(folders.contains({musik + QStringLiteral("/Funk"), QStringLiteral("Funk")}));
}

// One case of a start that must not offer the desktop's music folder. The name becomes part of the
// test's name, so it may hold only letters, digits and underscores. The lambdas given for prepare
// capture nothing, as they must to convert to a plain function pointer.
struct NoOfferCase {
    const char* name;
    const char* userDirs;
    /// Makes the home's folders; returns the music locations set before the start.
    QStringList (*prepare)(const FakeHome& home);
};

class DesktopMusicFolderNotOffered : public ProgramStart,
                                     public ::testing::WithParamInterface<NoOfferCase> {};

TEST_P(DesktopMusicFolderNotOffered, TheMusicPageListsNothingOfIt) {
    FakeHome home(QLatin1String(GetParam().userDirs));
    const QStringList locations = GetParam().prepare(home);
    {
        // The block closes this store before the program opens the same file.
        SettingsStore store = openStore();
        for (const QString& location : locations) {
            // A chosen location goes into both sections, the chosen folders and the available
            // ones, so that the page lists it.
            store.WriteSetting(kFoldersSection, location, QStringLiteral("Own"));
            store.WriteSetting(kAvailableFoldersSection, location, QStringLiteral("Own"));
        }
    }
    auto program = start();
    Engine& dj = program->engine();
    // The way to the music page depends on the case: without a location the start asks its
    // question and OK leads there, while with one the controller's options command opens it.
    if (dj.windows.frmModal->Visible())
        m_hosts.movie(QStringLiteral("swfModal"))->raise(QStringLiteral("OK"));
    else
        m_hosts.movie(QStringLiteral("swfController"))->raise(QStringLiteral("swfOptions"));
    ASSERT_TRUE(dj.windows.frmConsole1->Visible());
    // Ticked and unticked entries together must be exactly the locations set beforehand, so an
    // offered folder would fail the test in either state.
    EXPECT_EQ(listed(*program, Qt::Checked) + listed(*program, Qt::Unchecked), locations);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DesktopMusicFolderNotOffered,
    ::testing::Values(
        NoOfferCase{"NoMusicFolder", "", [](const FakeHome&) { return QStringList(); }},
        NoOfferCase{"AMusicFolderWithoutSongs", "",
                    [](const FakeHome& home) {
                        // The folder exists and has a subfolder, but no song in it.
                        const QString notes = home.path(QStringLiteral("Music/Notes"));
                        QDir().mkpath(notes);
                        QFile(notes + QStringLiteral("/list.txt")).open(QIODevice::WriteOnly);
                        return QStringList();
                    }},
        // xdg-user-dirs names the home folder for a folder the user turned off.
        NoOfferCase{"TheMusicFolderTurnedOff", "XDG_MUSIC_DIR=\"$HOME/\"\n",
                    [](const FakeHome& home) {
                        // Downloads does hold songs. If the home folder itself were taken for the
                        // music folder, Downloads/Rock would be offered.
                        makeMusicTree(home.path(QStringLiteral("Downloads")), {"Rock"});
                        return QStringList();
                    }},
        NoOfferCase{"AMusicLocationAlreadySet", "",
                    [](const FakeHome& home) {
                        // Music/House would qualify on a start without locations. Here Party/Own
                        // is already set, so only that one may be listed.
                        makeMusicTree(home.path(QStringLiteral("Music")), {"House"});
                        makeMusicTree(home.path(QStringLiteral("Party")), {"Own"});
                        return QStringList({home.path(QStringLiteral("Party/Own"))});
                    }}),
    [](const ::testing::TestParamInfo<NoOfferCase>& info) { return std::string(info.param.name); });

// A step that fails with a type mismatch or a missing file is given up and the next one still
// runs. After any other failure, such as the one in c, later steps are skipped, so d never runs.
// No failure leaves the sequence, and each step notes its letter before it throws.
TEST(StartupSequence, TypeMismatchAndFileNotFoundGoOnAnyOtherFailureStops) {
    StartupSequence step;
    QStringList ran;
    step([&] {
        ran << "a";
        throw Failure(kTypeMismatch);
    });
    step([&] {
        ran << "b";
        throw Failure(kFileNotFound);
    });
    step([&] {
        ran << "c";
        throw Failure(kObjectMissing);
    });
    step([&] { ran << "d"; });
    EXPECT_EQ(ran, QStringList({"a", "b", "c"}));
}

}  // namespace
