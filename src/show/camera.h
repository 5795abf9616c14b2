#pragma once

class Engine;

/// Sends the camera to the shot of width `a_Zoom` at `a_PanX`, `a_PanY` (stage design pixels);
/// width 0 asks for a random shot.
void SetNewFlashCoordinates(Engine& dj, int a_Zoom, int a_PanX, int a_PanY);
