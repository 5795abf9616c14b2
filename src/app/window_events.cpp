/*
 * Answers window events with one step each: raise, ask to quit, or hide.
 */
#include "app/window_events.h"

#include "core/engine.h"

void frmMainDJ_MouseDown(Engine& dj) { dj.windows.frmController->ZOrder(); }

void frmController_Unload(Engine& dj) { dj.sv.blnQuitRequested = true; }

void CloseConsole(Engine& dj) { dj.windows.frmConsole1->setVisible(false); }
