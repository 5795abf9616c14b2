#pragma once

class Engine;

/// Ends the program: timer off, "ShowDJ" saved, both players stopped, windows unloaded.
void UnloadAll(Engine& dj);
