#include "app/unload_all.h"

#include "core/engine.h"
#include "settings/settings_store.h"

void UnloadAll(Engine& dj) {
    dj.DJTimer.stop();
    dj.store.WriteSetting(QStringLiteral("Settings"), QStringLiteral("ShowDJ"),
                          dj.sv.blnShowDJ ? QStringLiteral("1") : QStringLiteral("0"));
    if (dj.objCurrentPlayer) dj.objCurrentPlayer->Stop();
    if (dj.objOtherPlayer) dj.objOtherPlayer->Stop();
    if (dj.unloadWindows) dj.unloadWindows();
}
