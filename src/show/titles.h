#pragma once

class Engine;

/// Shows the current track's title and artist on the stage strip.
void ShowTitle(Engine& dj);
