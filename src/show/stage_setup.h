#pragma once

class Engine;

/// May move the stage to another random background.
void SetRandomBackground(Engine& dj);
