#pragma once

class Engine;

/// The shared values every start begins with: the flags of the stage and the controller, the
/// rates, volumes and popularity window, the pick-list scroll state, the controller's dock
/// positions on the screen and the program's content folders.
void applyStartValues(Engine& dj);
