#pragma once

class Engine;

/// Sends the camera to the shot of width `a_Zoom` at `a_PanX`, `a_PanY` (stage design pixels);
/// width 0 asks for a random shot inside the stage.
void SetNewFlashCoordinates(Engine& dj, int a_Zoom, int a_PanX, int a_PanY);
/// The number of ticks a glide takes: 5 to 9, at random.
int GetNumberOfSteps(Engine& dj);
/// One tick of the camera: glides towards the target shot and shows the stage through it.
void CameraStep(Engine& dj);
