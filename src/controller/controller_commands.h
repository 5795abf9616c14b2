#pragma once

#include <QString>

class Engine;

/// The controller movie's commands: carries out `command` (an exact name; anything else runs
/// nothing), then hands the slider's volume to the deck and reports the play state in
/// "stateVar". A failing command skips the report; see `controllerFailed`.
void swfController_FSCommand(Engine& dj, const QString& command, const QString& args);

/// Shows the current deck player's state ("Playing", "Paused", "Stopped") in "stateVar".
void reportPlayState(Engine& dj);

/// Shows the controller's slider value (`strControllerVolume`) in "volumeVar".
void reportVolume(Engine& dj);

/// The text of the message a failing command shows while no music folder is set.
inline constexpr const char* kSetMusicFoldersText = "Please set your Preferred Music Folders";
