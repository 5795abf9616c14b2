/*
 * Shuts the program down in one pass, in which the two players and the window callback are skipped
 * when they are not set.
 */
#include "app/unload_all.h"

#include "core/engine.h"
#include "core/settings_keys.h"
#include "settings/settings_store.h"

void UnloadAll(Engine& dj) {
    dj.DJTimer.stop();
    dj.store.WriteSetting(kSettingsSection, kShowDJKey,
                          dj.sv.blnShowDJ ? QStringLiteral("1") : QStringLiteral("0"));
    if (dj.objCurrentPlayer) dj.objCurrentPlayer->Stop();
    if (dj.objOtherPlayer) dj.objOtherPlayer->Stop();
    if (dj.unloadWindows) dj.unloadWindows();
}
