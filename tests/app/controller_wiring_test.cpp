/*
 * Builds a whole program on fakes and checks that input to the controller window reaches the
 * engine. Commands raised on the fake movie and a choice in the genre box are followed to the
 * controls they show or hide and to the quit flag. The program is built but not started.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "app/forms/frm_controller.h"
#include "app/program.h"
#include "settings/settings_store.h"
#include "support/fake_hosts.h"
#include "support/fake_platform.h"

namespace {

// The controller window of a whole program on fakes: its movie's commands and its genre box
// reach the controller's procedures.
TEST(ControllerWindow, MovieCommandsAndTheGenreBoxReachTheControllersProcedures) {
    QTemporaryDir dir;
    FakePlatform fakes;
    FakeHostFactory hosts;
    Program program(
        std::make_unique<SettingsStore>(dir.filePath(QStringLiteral("settings.sqlite3"))), hosts,
        fakes.platform(), dir.path(), QString());
    Engine& dj = program.engine();

    hosts.movie(QStringLiteral("swfController"))->raise(QStringLiteral("swfFX"));
    EXPECT_TRUE(dj.controls.lstSounds->Visible());
    EXPECT_TRUE(dj.controls.lstWords->Visible());
    hosts.movie(QStringLiteral("swfController"))->raise(QStringLiteral("swfClose"));
    EXPECT_TRUE(dj.sv.blnQuitRequested);

    auto& genres = static_cast<WidgetComboBox&>(*dj.controls.cboGenres);
    genres.AddItem(QStringLiteral("Search..."));
    genres.setListIndex(0);
    // Qt sends activated for a choice made by the user, not for an index set from code, so the
    // test emits the signal itself.
    Q_EMIT genres.widget()->activated(0);
    EXPECT_TRUE(dj.controls.txtSearchMusic->Visible());
    EXPECT_FALSE(dj.controls.lstPickList->Visible());
}

}  // namespace
