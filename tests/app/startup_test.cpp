#include "app/startup.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "app/forms/frm_controller.h"
#include "app/forms/frm_modal.h"
#include "app/program.h"
#include "settings/presets.h"
#include "settings/settings_store.h"
#include "support/fake_hosts.h"
#include "support/fake_platform.h"

namespace {

// Starts whole programs on fakes, one after the other, on the same store and program folder.
class ProgramStart : public ::testing::Test {
protected:
    std::unique_ptr<Program> start(const QString& commandLine = {}) {
        auto program = std::make_unique<Program>(
            std::make_unique<SettingsStore>(m_dir.filePath(QStringLiteral("settings.sqlite3"))),
            m_hosts, m_fakes.platform(), m_dir.path(), commandLine);
        program->setOnExit([this] { ++m_exits; });
        program->start();
        m_hosts.movie(QStringLiteral("swfSplash"))->raise(QStringLiteral("swfStart"));
        return program;
    }
    SettingsStore openStore() {
        return SettingsStore(m_dir.filePath(QStringLiteral("settings.sqlite3")));
    }

    QTemporaryDir m_dir;
    FakePlatform m_fakes;
    FakeHostFactory m_hosts;
    int m_exits = 0;
};

TEST_F(ProgramStart, AFirstStartHidesTheStageAndAsksForMusicLocations) {
    auto program = start();
    Engine& dj = program->engine();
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
    EXPECT_EQ(dj.sv.intControllerTop, 768 * 15 - 3900);
    EXPECT_EQ(dj.sv.intControllerHiddenLeft, 1024 * 15 - 225);
    EXPECT_EQ(dj.sv.intControllerShownLeft, 1024 * 15 - 225 - 10275);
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

TEST_F(ProgramStart, AnExitWithTheStageShownStartsNextTimeWithTheStageAndTheDock) {
    {
        auto program = start();
        Engine& dj = program->engine();
        dj.sv.blnShowDJ = true;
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
    EXPECT_EQ(dj.windows.frmMarquee->Left(), 1024 * 15 - 3500);
    EXPECT_EQ(dj.windows.frmMarquee->Top(), 768 * 15 - 2100);
    EXPECT_EQ(dj.windows.frmController->Left(), dj.sv.intControllerHiddenLeft);
    EXPECT_EQ(dj.windows.frmController->Top(), 768 * 15 - 225 * 15);
    EXPECT_TRUE(dj.windows.frmController->TopMost());
    EXPECT_TRUE(dj.sv.blnControllerSlideIn);
    EXPECT_FALSE(dj.sv.blnControllerFloating);
    EXPECT_FALSE(dj.sv.blnControllerSlideDone);
}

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
    EXPECT_FALSE(program->engine().sv.blnFilterExplicit);
    EXPECT_EQ(program->engine().sv.arrAnimations, SettingList({{"ZibDefault", "1"}}));
}

TEST_F(ProgramStart, OnlyTheStartCommandsOfTheSplashLoadTheStage) {
    auto program = std::make_unique<Program>(
        std::make_unique<SettingsStore>(m_dir.filePath(QStringLiteral("s.sqlite3"))), m_hosts,
        m_fakes.platform(), m_dir.path());
    program->start();
    FakeMovieHost& splash = *m_hosts.movie(QStringLiteral("swfSplash"));
    EXPECT_TRUE(splash.Movie().endsWith(QStringLiteral("DJGraphics/Splash-Startup.swf")));
    EXPECT_EQ(splash.Width(), 1024 * 15 + 150 * 15);
    EXPECT_EQ(splash.Left(), -75 * 15);
    splash.raise(QStringLiteral("start"));
    splash.raise(QStringLiteral("swfstart"));
    EXPECT_FALSE(program->stageLoaded());
    splash.raise(QStringLiteral("StartNow"));
    EXPECT_TRUE(program->stageLoaded());
    EXPECT_TRUE(splash.Movie().isEmpty());
}

TEST_F(ProgramStart, CdDrivesFillTheTableFromRowOne) {
    m_fakes.drives.setDrives({{QStringLiteral("/media/cdrom0/"), QStringLiteral("D")},
                              {QStringLiteral("/media/cdrom1/"), QStringLiteral("F")}});
    auto program = start();
    const auto& drives = program->engine().sv.arrCDDrives;
    EXPECT_TRUE(drives[0].name.isEmpty());
    EXPECT_EQ(drives[1].rootPath, "/media/cdrom0/");
    EXPECT_EQ(drives[1].name, "CD Drive 1 (D:)");
    EXPECT_EQ(drives[2].name, "CD Drive 2 (F:)");
}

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
