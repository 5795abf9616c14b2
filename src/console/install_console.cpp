/*
 * Stores two callbacks that refer to this engine, which must therefore stay in place.
 */
#include "console/install_console.h"

#include "console/console_window.h"
#include "core/engine.h"

void installConsole(Engine& dj) {
    dj.procedures.LoadConsole = [&dj] { LoadConsole(dj); };
    dj.procedures.ChooseTab = [&dj](int intTab) { ChooseTab(dj, intTab); };
}
