#pragma once

class Engine;
class Window;

/// Stay on top on or off, without moving or resizing the window.
void MakeTopMost(Window& window);
void MakeNormal(Window& window);
/// Shows the window only while the stage is shown.
void MakeFormVisible(Engine& dj, Window& window);
