/*
 * Switches the controller between its dock, floating and minimized, and shows or hides the stage
 * around it. Apart from direct placement, the functions only leave flags and a target top in the
 * shared state: a cleared `blnControllerSlideDone` marks a slide as pending, and
 * `blnControllerFloating` takes the controller out of docking. Both paths that dock it again call
 * `MakeControllerTop` before they reset this state.
 */
#include "controller/controller_docking.h"

#include "core/controller_dock.h"
#include "core/convert.h"
#include "core/engine.h"
#include "core/stage_screen.h"
#include "playback/video_windows.h"
#include "show/window_order.h"

namespace {

/// The docked controller's top: `pixels` above the screen's bottom edge.
int dockTop(Engine& dj, double pixels) {
    // At 15 twips per pixel, 225 pixels are 3375 twips, so a controller 3345 high ends 30 twips
    // above the screen's edge.
    return toInt32(mainScreenOf(dj.screen()).heightTwips() - pixels * dj.sv.intTwipsPerPixelY);
}

}  // namespace

void setCurrentVideoVisible(Engine& dj, bool visible) {
    const int active = dj.sv.intActivePlayer;
    // The range check comes first because the player number indexes `MusicType`.
    if ((active == 1 || active == 2) && dj.MusicType[active] == QLatin1String("VIDEO"))
        playerWindow(dj, active).setVisible(visible);
}

void toggleStage(Engine& dj) {
    auto& sv = dj.sv;
    Windows& w = dj.windows;
    if (w.frmMainDJ->Visible()) {
        // Only stored: the controller window itself is not moved here.
        sv.intControllerTop = dockTop(dj, 260);
        sv.blnShowDJ = false;
        w.frmMainDJ->setVisible(false);
        w.frmMarquee->setVisible(false);
        w.frmPlayer->setVisible(false);
        w.frmPlayer2->setVisible(false);
        return;
    }
    MakeControllerTop(dj);
    sv.blnControllerSlideDone = false;
    sv.blnControllerFloating = false;
    sv.intControllerTop = dockTop(dj, kDockedControllerPixels);
    sv.blnShowDJ = true;
    w.frmMainDJ->setVisible(true);
    Window& controller = *w.frmController;
    // Starts from the hidden position, so that the pending slide has its way to go.
    controller.Move(sv.intControllerHiddenLeft, sv.intControllerTop, controller.Width(),
                    controller.Height());
    setCurrentVideoVisible(dj, true);
    controller.ZOrder();
}

void hideController(Engine& dj) {
    auto& sv = dj.sv;
    // The direction flips only after a finished slide; a click during one is ignored.
    if (!sv.blnControllerSlideDone || sv.blnControllerFloating) return;
    sv.blnControllerSlideIn = !sv.blnControllerSlideIn;
    sv.blnControllerSlideDone = false;
}

void dragController(Engine& dj) {
    auto& sv = dj.sv;
    // While the controller slides, or was just snapped back, the press only ends: the mouse
    // capture goes with the button, so there is nothing to release here.
    if (sv.blnControllerRedocked || (!sv.blnControllerFloating && !sv.blnControllerSlideDone))
        return;
    sv.blnControllerFloating = true;
    sv.blnControllerSlideDone = false;
    dj.windows.frmController->startDrag();
}

void minimizeController(Engine& dj) {
    auto& sv = dj.sv;
    if (!sv.blnShowDJ || sv.intStageLeft != 0) {
        dj.windows.frmController->setMinimized(true);
        return;
    }
    MakeControllerTop(dj);
    // With the slide-in flag off and the window at its shown position, the pending slide runs
    // outwards.
    sv.blnControllerSlideDone = sv.blnControllerFloating = sv.blnControllerSlideIn = false;
    sv.intControllerTop = dockTop(dj, kDockedControllerPixels);
    sv.blnShowDJ = true;
    dj.windows.frmMainDJ->setVisible(true);
    dj.windows.frmController->setLeft(sv.intControllerShownLeft);
}
