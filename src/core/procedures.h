#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "core/scene.h"

class Engine;

// Procedures that one layer calls in a layer it may not include, each installed by the layer
// that owns it; a test may put a script in their place. The list is the one place a procedure
// is declared, so the check of the wiring cannot miss one. Each says why it cannot be a plain
// call.
#define DJ_PROCEDURES(X)                                                                    \
    /* Along the arrows, but the deck's tests and benchmarks script the next track here. */ \
    X(GetTrack, QString(const QString& strPath))                                            \
    /* Along the arrows, but the deck's tests and benchmarks count the refreshes here. */   \
    X(RefreshPlaylist, void())                                                              \
    /* The selection stops the deck above it when nothing can be chosen. */                 \
    X(PlayStop, void())                                                                     \
    /* Along the arrows, but the start's tests see the auto-start's play here. */           \
    X(PlayTrack, void())                                                                    \
    /* The selection shows a message of the dialog above it. */                             \
    X(ShowMusicLocationsMessage, void())                                                    \
    /* The stage, the controller and the console ask through the dialog beside them. */     \
    X(AskForName, void(const QString& strTitle, const QString& strText))                    \
    /* The selection and the deck move the camera of the show above them. */                \
    X(SetNewFlashCoordinates, void(int, int, int))                                          \
    /* The deck starts scenes of the show above it. */                                      \
    X(SetAnimation, void(Scene, const QString&))                                            \
    /* The cross-fade runs the speech's check of the show above it. */                      \
    X(TalkCheck, void())                                                                    \
    /* A track start shows its title on the show's strip above the deck. */                 \
    X(ShowTitle, void())                                                                    \
    /* The dialog and the controller open the console beside them. */                       \
    X(LoadConsole, void())                                                                  \
    /* The dialog opens a tab of the console beside it. */                                  \
    X(ChooseTab, void(int intTab))                                                          \
    /* Closing the console refreshes the controller's genre browser beside it. */           \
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
