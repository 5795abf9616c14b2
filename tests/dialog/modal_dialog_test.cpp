/*
 * Checks what the modal dialog does with each command its movie sends, using a test engine with
 * fake windows and controls. A test shows the dialog with a title, fills in the name field and
 * sends a command such as OK. The title decides what OK does: write the queue as a mix file, store
 * the DJ on stage, or open the console on its music section. The results are read back from the
 * disk, the settings store and the fake controls.
 */
#include "dialog/modal_dialog.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "core/settings_keys.h"
#include "core/start_values.h"
#include "settings/settings_store.h"
#include "support/test_engine.h"

namespace {

class ModalDialog : public ::testing::Test {
protected:
    ModalDialog() : dj(t.dj()), sv(t.sv()) {
        applyStartValues(dj);
        QDir(t.appPath()).mkpath(QStringLiteral("Mixes"));
        // These two procedures are replaced by recorders, so a test can check which were called
        // and in what order without running the real ones.
        dj.procedures.LoadConsole = [this] { calls << QStringLiteral("LoadConsole"); };
        dj.procedures.ChooseTab = [this](int tab) {
            calls << QStringLiteral("ChooseTab %1").arg(tab);
        };
    }

    // Shows the question first and then fills the field, in the order a person would do it.
    void ask(const char* title, const QString& typed) {
        ShowModal(dj, ModalFace::NameQuestion, QLatin1String(title), QStringLiteral("?"));
        t.txtSaveText.setText(typed);
    }
    void press(const char* command) { swfModal_FSCommand(dj, QLatin1String(command)); }
    MemoryWindow& modal() { return t.window(QStringLiteral("frmModal")); }

    TestEngine t;
    Engine& dj;
    sharedVariables& sv;
    QStringList calls;
};

TEST_F(ModalDialog, SavePlaylistWritesTheQueueAsAMix) {
    for (int i = 0; i < 2; ++i)
        sv.arrPlaylist.append({.genre = QStringLiteral("Rock"),
                               .name = QStringLiteral("Song %1").arg(i),
                               .path = QStringLiteral("/m/Song %1.mp3").arg(i)});
    ask("Save Playlist", QStringLiteral("Party"));
    press("OK");
    QFile mix(t.appPath() + QStringLiteral("/Mixes/Party.pla"));
    ASSERT_TRUE(mix.open(QIODevice::ReadOnly));
    // Each entry takes one line ended by a newline, so two songs give two newlines.
    EXPECT_EQ(mix.readAll().count('\n'), 2);
    EXPECT_FALSE(modal().Visible());
}

TEST_F(ModalDialog, ANameThatWouldLeaveTheMixFolderIsRefusedWithAMessage) {
    sv.arrPlaylist.append({.name = QStringLiteral("Song")});
    ask("Save Playlist", QStringLiteral("../Escape"));
    press("OK");
    // From inside Mixes the typed name would resolve to Escape.pla in the folder above, so both
    // places are checked. The refusal shows one message box and still closes the dialog.
    EXPECT_FALSE(QFile::exists(t.appPath() + QStringLiteral("/Escape.pla")));
    EXPECT_TRUE(QDir(t.appPath() + QStringLiteral("/Mixes")).isEmpty());
    ASSERT_EQ(t.fakes().messageBox.questions().size(), 1);
    EXPECT_FALSE(modal().Visible());
}

TEST_F(ModalDialog, SaveDJStoresTheDJOnStageWithOneSuffix) {
    const QString record = QStringLiteral("<DJ lastSaved='x'></DJ>");
    // An empty name stores nothing. A record without a Packs suffix gets the default one, while a
    // record that already has a suffix keeps it and gets no second one.
    const struct {
        QString onStage;
        QString typed;
        QString stored;  // empty: nothing stored
    } cases[] = {
        {record, QString(), QString()},
        {record, QStringLiteral("Disco Dan"), record + QStringLiteral(" Packs:Default; Default")},
        {record + QStringLiteral(" Packs:Club; Neon"), QStringLiteral("Neon Nia"),
         record + QStringLiteral(" Packs:Club; Neon")},
    };
    // Rows expected in the console's list of DJs: it must grow with each stored profile and stay
    // as it is when nothing is stored.
    int rows = 0;
    for (const auto& c : cases) {
        sv.strCurrentDJ = c.onStage;
        ask("Save DJ", c.typed);
        press("OK");
        if (!c.stored.isEmpty()) ++rows;
        EXPECT_EQ(t.store().ReadSetting(kDJProfilesSection, c.typed), c.stored);
        EXPECT_EQ(t.lstDJValues.ListCount(), rows);
    }
    EXPECT_EQ(t.store().ListSettings(kDJProfilesSection).size(), 2);
}

TEST_F(ModalDialog, MusicLocationsOpensTheConsoleOnItsMusicSection) {
    // LoadConsole is only recorded here, so the section box has to be filled by hand before OK can
    // select an entry in it.
    t.cboSection.AddItem(QStringLiteral("DJ Profiles"));
    t.cboSection.AddItem(QStringLiteral("Music Locations"));
    ShowModal(dj, ModalFace::Message, QStringLiteral("Music Locations"),
              QLatin1String(kNoMusicLocationsText));
    press("OK");
    EXPECT_EQ(calls, (QStringList{QStringLiteral("LoadConsole"), QStringLiteral("ChooseTab 3")}));
    EXPECT_EQ(t.movie(QStringLiteral("swfConsole")).Movie(),
              t.appPath() + QStringLiteral("/DJGraphics/GroozaMusicPanel.swf"));
    EXPECT_EQ(t.cboSection.Text(), QStringLiteral("Music Locations"));
    EXPECT_FALSE(t.txtTempo.Visible());
    EXPECT_TRUE(t.window(QStringLiteral("frmConsole1")).Visible());
    EXPECT_EQ(t.window(QStringLiteral("frmConsole1")).timesRaised(), 1);
}

TEST_F(ModalDialog, CancelDragAndUnknownCommands) {
    sv.strCurrentDJ = QStringLiteral("<DJ/>");
    ask("Save DJ", QStringLiteral("Kept Out"));
    // Commands are matched by exact case: "ok" is unknown and leaves the dialog open, just like
    // "Nonsense".
    for (const char* command : {"swfDrag", "ok", "Nonsense"}) press(command);
    EXPECT_EQ(modal().drags(), 1);
    EXPECT_TRUE(modal().Visible()) << "dragging and unknown commands keep it open";
    press("Cancel");
    EXPECT_FALSE(modal().Visible());
    // A name was typed and a DJ is on stage, so an empty list shows that Cancel stored nothing.
    EXPECT_TRUE(t.store().ListSettings(kDJProfilesSection).isEmpty());
}

// The same dialog serves both faces, so a message has to swap the movie, hide and empty the name
// field and take over the title. A leftover title would make OK act on the old question.
TEST_F(ModalDialog, AMessageReplacesAnOpenQuestion) {
    ask("Save Playlist", QStringLiteral("Half typed"));
    ShowModal(dj, ModalFace::Message, QStringLiteral("Music Locations"),
              QLatin1String(kMusicLocationsFailedText));
    EXPECT_TRUE(
        t.movie(QStringLiteral("swfModal")).Movie().endsWith(QLatin1String("GroozaMessage.swf")));
    EXPECT_FALSE(t.txtSaveText.Visible());
    EXPECT_EQ(t.txtSaveText.Text(), QString());
    EXPECT_EQ(dj.modalTitle, QStringLiteral("Music Locations"));
}

}  // namespace
