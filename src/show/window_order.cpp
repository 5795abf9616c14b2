#include "show/window_order.h"

#include "core/engine.h"
#include "core/settings_keys.h"
#include "core/window_helpers.h"
#include "settings/settings_store.h"

void MakeControllerTop(Engine& dj) {
    if (dj.store.ReadSetting(kSettingsSection, kSetTopKey, QStringLiteral("1")) ==
        QLatin1String("1"))
        MakeTopMost(*dj.windows.frmController);
}
