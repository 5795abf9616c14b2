/*
 * Small actions on the program's windows; the controller and the console must exist before the
 * calls that reach them through the engine.
 */
#include "app/window_helpers.h"

#include "app/engine.h"

void MakeControllerTop(Engine& dj) {
    // A store without the value counts as "1".
    if (dj.store.ReadSetting(QStringLiteral("Settings"), QStringLiteral("SetTop"),
                             QStringLiteral("1")) == QLatin1String("1"))
        MakeTopMost(*dj.windows.frmController);
}

void MakeTopMost(Window& window) { window.setTopMost(true); }

void MakeNormal(Window& window) { window.setTopMost(false); }

// Never hides: with the flag off, the window stays as it is.
void MakeFormVisible(Engine& dj, Window& window) {
    if (dj.sv.blnShowDJ) window.setVisible(true);
}

void frmMainDJ_MouseDown(Engine& dj) { dj.windows.frmController->ZOrder(); }

void frmController_Unload(Engine& dj) { dj.sv.blnQuitRequested = true; }

void CloseConsole(Engine& dj) { dj.windows.frmConsole1->setVisible(false); }
