#pragma once

#include <QString>

class Engine;

/// The two faces of the message dialog.
enum class ModalFace { Message, NameQuestion };

/// Shows the styled dialog in the order every caller uses: face, visible, title, text, name
/// box, front. Returns at once.
void ShowModal(Engine& dj, ModalFace face, const QString& title, const QString& text);

/// The dialog's title; also kept for its OK handling.
void setModalTitle(Engine& dj, const QString& title);
void setModalMainText(Engine& dj, const QString& text);

/// The texts of the "Music Locations" messages.
extern const char* const kNoMusicLocationsText;
extern const char* const kMusicLocationsFailedText;

/// The message shown when the music folders fail (automatic choice, next-track preparation).
void ShowMusicLocationsMessage(Engine& dj);

/// What OK does, by the dialog's title: saves the queue as a mix ("Save Playlist"), stores the
/// DJ on stage under the typed name ("Save DJ"), opens the console's music locations
/// ("Music Locations").
void ModalOK(Engine& dj);
/// The dialog movie's commands: "swfDrag" moves the window, "OK" acts and closes it, "Cancel"
/// closes it.
void swfModal_FSCommand(Engine& dj, const QString& command);

/// Puts the music-location message and the name question into the engine's procedures, for
/// the choice below and the stage.
void installDialog(Engine& dj);
