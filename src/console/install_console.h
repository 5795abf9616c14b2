#pragma once

class Engine;

/// Puts the console's loading and its tab choice into the engine's procedures, for the
/// controller and the dialog beside it.
void installConsole(Engine& dj);
