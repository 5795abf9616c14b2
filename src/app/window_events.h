#pragma once

#include "show/window_order.h"

class Engine;

/// Any click on the stage brings the controller to the front.
void frmMainDJ_MouseDown(Engine& dj);
/// Closing the controller ends the program on the next tick.
void frmController_Unload(Engine& dj);
/// Hides the options console.
void CloseConsole(Engine& dj);
