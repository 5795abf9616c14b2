#pragma once

class Engine;

/// Puts the automatic choice, GetTrack and RefreshPlaylist of this layer into the engine's
/// hooks. The choice keeps its folder listings for as long as the engine holds it.
void installSelection(Engine& dj);
