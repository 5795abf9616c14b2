#pragma once

class Engine;

/// Moves the stage camera to the shot of width `a_Zoom`, left `a_PanX` and top `a_PanY` (stage
/// design pixels).
void SetNewFlashCoordinates(Engine& dj, int a_Zoom, int a_PanX, int a_PanY);
