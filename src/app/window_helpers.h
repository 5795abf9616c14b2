#pragma once

class Engine;
class Window;

/// Keeps the controller above all windows when "SetTop" is "1".
void MakeControllerTop(Engine& dj);
/// Stay on top on or off, without moving or resizing the window.
void MakeTopMost(Window& window);
void MakeNormal(Window& window);
/// Shows the window only while the stage is shown.
void MakeFormVisible(Engine& dj, Window& window);
/// Any click on the stage brings the controller to the front.
void frmMainDJ_MouseDown(Engine& dj);
/// Closing the controller ends the program on the next tick.
void frmController_Unload(Engine& dj);
/// Hides the options console.
void CloseConsole(Engine& dj);
