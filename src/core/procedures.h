#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "core/scene.h"

class Engine;

// Procedures that one layer calls in a layer it may not include: the library asks the
// selection for a song, selection and playback call each other, and both move the camera,
// start scenes and show messages of the layers above them; the stage, the controller and the
// console ask for a name through the dialog beside them, the dialog and the controller open the
// options console, which refreshes the controller's genre browser. Each layer installs its own;
// a test may put a script in their place. The list is the one place a procedure is declared,
// so the check of the wiring cannot miss one.
#define DJ_PROCEDURES(X)                                                 \
    X(ChooseSong, QString())                                             \
    X(GetTrack, QString(const QString& strPath))                         \
    X(RefreshPlaylist, void())                                           \
    X(PlayStop, void())                                                  \
    X(PlayTrack, void())                                                 \
    X(ShowMusicLocationsMessage, void())                                 \
    X(AskForName, void(const QString& strTitle, const QString& strText)) \
    X(SetNewFlashCoordinates, void(int, int, int))                       \
    X(SetAnimation, void(Scene, const QString&))                         \
    X(TalkCheck, void())                                                 \
    X(ShowTitle, void())                                                 \
    X(LoadConsole, void())                                               \
    X(ChooseTab, void(int intTab))                                       \
    X(RefreshGenreBrowser, void())

struct Procedures {
#define DJ_DECLARE_PROCEDURE(name, signature) std::function<signature> name;
    DJ_PROCEDURES(DJ_DECLARE_PROCEDURE)
#undef DJ_DECLARE_PROCEDURE

    /// The names of the procedures that no layer has installed.
    QStringList missing() const;
};

/// Throws the object-missing failure naming every procedure that is not installed; the
/// program and the test engine call it once their layers are wired.
void requireProcedures(const Engine& dj);
