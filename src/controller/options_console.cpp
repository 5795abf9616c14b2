/*
 * Brings up the console window, loading it first, either as it is or with its options movie and
 * its place set.
 */
#include "controller/options_console.h"

#include "core/engine.h"
#include "core/stage_screen.h"
#include "core/window_helpers.h"

void showOptionsConsole(Engine& dj) {
    dj.procedures.LoadConsole();
    dj.windows.frmConsole1->setVisible(true);
}

void openOptions(Engine& dj) {
    MakeNormal(*dj.windows.frmController);
    dj.procedures.LoadConsole();
    dj.movies.swfConsole->setMovie(dj.sv.strGraphicsPath +
                                   QStringLiteral("GroozaOptionsPanel.swf"));
    Window& console = *dj.windows.frmConsole1;
    // On a screen 28800 twips wide the left edge lands at 22050.
    console.setLeft(mainScreenOf(dj.screen()).widthTwips() - 6750);
    console.setVisible(true);
}
