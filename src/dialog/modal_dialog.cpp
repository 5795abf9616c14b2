#include "dialog/modal_dialog.h"

#include "core/engine.h"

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
    dj.controls.txtSaveText->setText(QString());
    dj.controls.txtSaveText->setVisible(question);
    dj.windows.frmModal->ZOrder();
}

void ShowMusicLocationsMessage(Engine& dj) {
    ShowModal(dj, ModalFace::Message, QStringLiteral("Music Locations"),
              QLatin1String(kMusicLocationsFailedText));
}

void swfModal_FSCommand(Engine& dj, const QString& command) {
    if (command == QLatin1String("swfDrag")) {
        dj.windows.frmModal->startDrag();
    } else if (command == QLatin1String("OK") || command == QLatin1String("Cancel")) {
        dj.windows.frmModal->setVisible(false);
    }
}

void installDialog(Engine& dj) {
    dj.procedures.ShowMusicLocationsMessage = [&dj] { ShowMusicLocationsMessage(dj); };
}
