#pragma once

class Engine;

/// Puts the camera, the scenes, the speech check and the title strip into the engine's
/// procedures, for the preparation and the fades below this layer.
void installShow(Engine& dj);
