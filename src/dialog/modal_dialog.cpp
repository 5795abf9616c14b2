/*
 * Drives one shared dialog from its showing to its answer. ShowModal loads a movie, fills in the
 * texts and returns; the answer comes later as a movie command to swfModal_FSCommand, which hands
 * OK to ModalOK. The title links the two halves: it is kept in the engine and picks the action.
 * installDialog offers the message and the name question to other modules as callbacks.
 */
#include "dialog/modal_dialog.h"

#include "core/engine.h"
#include "core/failure.h"
#include "core/logging.h"
#include "core/settings_keys.h"
#include "selection/request_queue.h"
#include "settings/presets.h"
#include "settings/settings_store.h"

const char* const kNoMusicLocationsText =
    "You do not currently have any Music Locations set.  Click 'OK' the set your Music "
    "Locations.";
const char* const kMusicLocationsFailedText =
    "It appears that one of the directories where your music files were located has either "
    "been renamed or deleted.  Please check your music locations by clicking the 'Music' tab on "
    "the Options screen and try again.";

void setModalTitle(Engine& dj, const QString& title) {
    dj.modalTitle = title;
    dj.movies.swfModal->SetVariable(QStringLiteral("txtTitle"), title);
}

void setModalMainText(Engine& dj, const QString& text) {
    dj.movies.swfModal->SetVariable(QStringLiteral("txtMainText"), text);
}

void ShowModal(Engine& dj, ModalFace face, const QString& title, const QString& text) {
    const bool question = face == ModalFace::NameQuestion;
    dj.movies.swfModal->setMovie(
        dj.sv.strGraphicsPath +
        (question ? QStringLiteral("/GroozaModal.swf") : QStringLiteral("/GroozaMessage.swf")));
    dj.windows.frmModal->setVisible(true);
    setModalTitle(dj, title);
    setModalMainText(dj, text);
    // Emptied at every showing, so that text typed for an earlier question is not stored under a
    // new one.
    dj.controls.txtSaveText->setText(QString());
    dj.controls.txtSaveText->setVisible(question);
    dj.windows.frmModal->ZOrder();
}

void ShowMusicLocationsMessage(Engine& dj) {
    ShowModal(dj, ModalFace::Message, QStringLiteral("Music Locations"),
              QLatin1String(kMusicLocationsFailedText));
}

namespace {

void storeDJ(Engine& dj, const QString& name) {
    // An empty name stores nothing and gives no message; the dialog still closes.
    if (name.isEmpty()) return;
    dj.store.WriteSetting(kDJProfilesSection, name, withPackSuffix(dj.sv.strCurrentDJ));
    dj.controls.lstDJValues->AddItem(name);
}

void openMusicLocations(Engine& dj) {
    // The console is loaded before its tab, movie and section are set, and its window is shown
    // only after them.
    dj.procedures.LoadConsole();
    dj.procedures.ChooseTab(3);
    // The music panel opens on this tab without reporting it, so the locations ticked here
    // would otherwise never reach the store when the console closes.
    dj.sv.blnFoldersChanged = true;
    dj.movies.swfConsole->setMovie(
        dj.programFile(QStringLiteral("DJGraphics/GroozaMusicPanel.swf")));
    ComboBox& section = *dj.controls.cboSection;
    // The row is found by its text, so its place in the list does not matter; without a match the
    // selection stays as it was.
    for (int i = 0; i < section.ListCount(); ++i)
        if (section.List(i) == QLatin1String("Music Locations")) section.setListIndex(i);
    dj.controls.txtTempo->setVisible(false);
    dj.windows.frmConsole1->setVisible(true);
    dj.windows.frmConsole1->ZOrder();
}

}  // namespace

void ModalOK(Engine& dj) {
    // The comparison is exact and case-sensitive, so a title reworded where the dialog is opened
    // must be reworded here too. A title not listed here makes OK just close the dialog.
    const QString& title = dj.modalTitle;
    if (title == QLatin1String("Save Playlist")) {
        savePlaylistAsMix(dj, dj.controls.txtSaveText->Text());
    } else if (title == QLatin1String("Music Locations")) {
        openMusicLocations(dj);
    } else if (title == QLatin1String("Save DJ")) {
        storeDJ(dj, dj.controls.txtSaveText->Text());
    }
}

void swfModal_FSCommand(Engine& dj, const QString& command) {
    if (command == QLatin1String("swfDrag")) {
        dj.windows.frmModal->startDrag();
    } else if (command == QLatin1String("OK")) {
        // The dialog closes whatever its action meets; the action reports its own trouble.
        attempt(lcShow, [&] { ModalOK(dj); });
        dj.windows.frmModal->setVisible(false);
    } else if (command == QLatin1String("Cancel")) {
        dj.windows.frmModal->setVisible(false);
    }
}

void installDialog(Engine& dj) {
    // Both callbacks hold the engine by reference and are stored in that same engine, so they must
    // not be copied to anything that outlives it.
    dj.procedures.ShowMusicLocationsMessage = [&dj] { ShowMusicLocationsMessage(dj); };
    dj.procedures.AskForName = [&dj](const QString& strTitle, const QString& strText) {
        ShowModal(dj, ModalFace::NameQuestion, strTitle, strText);
    };
}
