#include "app/show_timer.h"

#include "app/engine.h"
#include "app/startup.h"

void DJTimer_Timer(Engine& dj) {
    if (dj.sv.blnQuitRequested) UnloadAll(dj);
}
