#pragma once

class Engine;

/// Seeds the first-run defaults into every section that lists nothing, sets the twips per
/// pixel and puts the camera at rest. Runs at every start.
void InitializeDJ(Engine& dj);

/// The writes of every start, right after InitializeDJ: "ZibDefault", "SetExtended" and the
/// "DJ Grooza Classic" profile.
void WriteStartDefaults(Engine& dj);
