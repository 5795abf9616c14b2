#pragma once

class Engine;

/// Loads the options console the first time it is needed (its Load event); later calls find
/// it loaded and do nothing.
void LoadConsole(Engine& dj);
/// Shows tab `intTab` (1 to 4) of the console.
void ChooseTab(Engine& dj, int intTab);
