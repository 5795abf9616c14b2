#pragma once

class Engine;

/// Puts GetTrack and RefreshPlaylist of this layer into the engine's procedures.
void installSelection(Engine& dj);
