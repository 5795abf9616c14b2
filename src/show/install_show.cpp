/*
 * Fills four of the engine's procedure slots with lambdas that forward to the show functions. Each
 * holds the engine by reference, so it must not be called after the engine is gone.
 */
#include "show/install_show.h"

#include "core/engine.h"
#include "show/camera.h"
#include "show/speech.h"
#include "show/stage.h"
#include "show/titles.h"

void installShow(Engine& dj) {
    dj.procedures.SetNewFlashCoordinates = [&dj](int a_Zoom, int a_PanX, int a_PanY) {
        SetNewFlashCoordinates(dj, a_Zoom, a_PanX, a_PanY);
    };
    dj.procedures.SetAnimation = [&dj](Scene intAnimation, const QString& strPagerText) {
        SetAnimation(dj, intAnimation, strPagerText);
    };
    dj.procedures.TalkCheck = [&dj] { TalkCheck(dj); };
    dj.procedures.ShowTitle = [&dj] { ShowTitle(dj); };
}
