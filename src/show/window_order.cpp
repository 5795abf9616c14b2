/*
 * Keeps the controller window in front and prepares its slide into the dock. Docking sets the
 * slide flags in the shared state and places the window at its hidden position; the movement
 * itself is left to the show timer.
 */
#include "show/window_order.h"

#include "core/controller_dock.h"
#include "core/convert.h"
#include "core/engine.h"
#include "core/settings_keys.h"
#include "core/stage_screen.h"
#include "core/window_helpers.h"
#include "settings/settings_store.h"

void MakeControllerTop(Engine& dj) {
    if (dj.store.ReadSetting(kSettingsSection, kSetTopKey, QStringLiteral("1")) ==
        QLatin1String("1"))
        MakeTopMost(*dj.windows.frmController);
}

void DockController(Engine& dj) {
    auto& sv = dj.sv;
    MakeControllerTop(dj);
    sv.blnControllerSlideDone = false;
    sv.blnControllerFloating = false;
    sv.blnControllerSlideIn = true;
    // At the bottom of the main screen, also when the stage has a screen of its own.
    sv.intControllerTop = toInt32(mainScreenOf(dj.screen()).heightTwips() -
                                  kDockedControllerPixels * sv.intTwipsPerPixelY);
    sv.blnShowDJ = true;
    Window& controller = *dj.windows.frmController;
    // Only the corner changes; the window's own width and height are passed back.
    controller.Move(sv.intControllerHiddenLeft, sv.intControllerTop, controller.Width(),
                    controller.Height());
}
