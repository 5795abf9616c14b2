#include "app/window_events.h"

#include "core/engine.h"
#include "core/settings_keys.h"
#include "core/window_helpers.h"
#include "settings/settings_store.h"

void MakeControllerTop(Engine& dj) {
    if (dj.store.ReadSetting(kSettingsSection, kSetTopKey, QStringLiteral("1")) ==
        QLatin1String("1"))
        MakeTopMost(*dj.windows.frmController);
}

void frmMainDJ_MouseDown(Engine& dj) { dj.windows.frmController->ZOrder(); }

void frmController_Unload(Engine& dj) { dj.sv.blnQuitRequested = true; }

void CloseConsole(Engine& dj) { dj.windows.frmConsole1->setVisible(false); }
