#include "console/console_window.h"

#include "core/engine.h"

void LoadConsole(Engine&) {}

void ChooseTab(Engine&, int) {}
