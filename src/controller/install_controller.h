#pragma once

class Engine;

/// Puts the genre browser's refresh into the engine's procedures, for the console beside it.
void installController(Engine& dj);
