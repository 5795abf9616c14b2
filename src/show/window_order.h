#pragma once

class Engine;

/// Keeps the controller above all windows when "SetTop" is "1".
void MakeControllerTop(Engine& dj);

/// Puts the controller into its dock at the bottom of the shown stage, beyond the screen's right
/// edge, from where the show timer slides it in: there it leaves the DJ in view.
void DockController(Engine& dj);
