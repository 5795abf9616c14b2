/*
 * Switches stay on top, and shows a window only if `blnShowDJ` is set, otherwise leaving its
 * visibility alone.
 */
#include "core/window_helpers.h"

#include "core/engine.h"

void MakeTopMost(Window& window) { window.setTopMost(true); }

void MakeNormal(Window& window) { window.setTopMost(false); }

void MakeFormVisible(Engine& dj, Window& window) {
    if (dj.sv.blnShowDJ) window.setVisible(true);
}
